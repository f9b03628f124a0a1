/*
 * Works the series functions of the window with simulated clicks, menu choices and typing, and
 * checks what the workspace, the panel and the charts then hold. Expected values mostly come from
 * calling the core, data and analysis functions directly on the same files, so the window is held
 * to the results of the command-line code. Each test builds its own SeriesFixture and shares
 * nothing with the others. A test that fits places the circuit first, then opens the series and
 * runs the fit. Answers for file dialogs are queued before the menu item that asks for them, since
 * an empty queue cancels the dialog.
 */
#include "SeriesWindowTest.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <atomic>
#include <bit>
#include <chrono>
#include <qcustomplot.h>
#include <sstream>
#include <thread>

#include "SeriesFixture.h"
#include "analysis/drt/DrtAnalysis.h"
#include "common/NumberText.h"
#include "core/PlotData.h"
#include "core/SeriesFile.h"
#include "core/SeriesTable.h"
#include "data/DataFile.h"
#include "ui/ChartCurve.h"
#include "ui/SeriesDrtWindow.h"
#include "ui/SeriesParametersWindow.h"
#include "support/BatchRowBits.h"

namespace ferinax::ui {

namespace {

using test::bitsOf;

// The series' results against the batch's rows, and the panel's status of each file.
void compareWithBatch(const SeriesFixture& f, const std::vector<core::BatchRow>& batch) {
    // A failed check returns from this helper only, and the calling test goes on to its next
    // statement. The size check comes first because the loop indexes both lists with the same k.
    const auto& entries = f.ws().series.entries;
    QCOMPARE(entries.size(), batch.size());
    for (std::size_t k = 0; k < batch.size(); ++k) {
        QVERIFY(entries[k].result.has_value());
        QCOMPARE(entries[k].result->status, batch[k].status);
        QCOMPARE(entries[k].result->iterations, batch[k].iterations);
        // QCOMPARE on doubles accepts a tiny relative difference; comparing the results through
        // bitsOf asks for more, so that a fit in the window and one in the batch cannot drift
        // apart unnoticed.
        QVERIFY2(bitsOf(*entries[k].result) == bitsOf(batch[k]), batch[k].file.c_str());
        const QString status = batch[k].ok() ? "fitted" : QString::fromStdString(batch[k].status);
        QCOMPARE(f.status(static_cast<int>(k)), status);
    }
}

// The wait sits in a lambda because QTRY_VERIFY contains a bare return, which would not compile in
// a function that returns a reference.
SeriesParametersWindow& openParameterWindow(const SeriesFixture& f) {
    chooseFromMenuBar(f, f.form->Analisis1, "Parameters over the Series");
    SeriesParametersWindow* window = f.form->series().parametersWindow();
    [&] { QTRY_VERIFY(window && window->isVisible()); }();
    return *window;
}

// The points and error bars of one axis against the series' results for parameter `index`.
void compareCurve(const SeriesFixture& f, QCPGraph* graph, QCPErrorBars* errors,
                  std::size_t index) {
    // Pairs the k-th point with the k-th fitted entry, not with the k-th file: if the second of
    // three files failed, point 1 belongs to entry 2. QCPGraph keeps its points sorted by key, so
    // this pairing needs series values that rise from file to file, such as 1 and 3.
    std::vector<const core::SeriesEntry*> fitted;
    for (const core::SeriesEntry& e : f.ws().series.entries)
        if (e.fitted()) fitted.push_back(&e);
    QCOMPARE(graph->dataCount(), static_cast<int>(fitted.size()));
    QCOMPARE(errors->dataCount(), static_cast<int>(fitted.size()));
    for (int k = 0; k < graph->dataCount(); ++k) {
        const core::SeriesEntry& e = *fitted[static_cast<std::size_t>(k)];
        QCOMPARE(graph->data()->at(k)->key, e.value);
        QCOMPARE(graph->data()->at(k)->value, e.result->values[index]);
        // No bar where the data do not determine the parameter.
        const double se = e.result->covariance->parameters[index].standardError.value_or(0);
        // QCPErrorBars stores its bars by index without a key of their own, so bar k belongs to
        // point k of the graph. An undetermined standard error is expected as 0, a bar of no
        // length.
        QCOMPARE(errors->data()->at(k).errorMinus, se);
        QCOMPARE(errors->data()->at(k).errorPlus, se);
    }
}

} // namespace

void SeriesWindowTest::openSeriesListsTheFilesAndAChosenRowIsOpened() {
    SeriesFixture f;
    QVERIFY(f.form->OpenSeries1->isEnabled());
    // With no series open, only opening one is possible.
    QVERIFY(!f.form->FitSeries1->isEnabled());
    QVERIFY(!f.form->SaveSeries1->isEnabled());
    QVERIFY(!f.panel().isVisible());
    f.openSeries(seriesDataFiles());
    QVERIFY(f.panel().isVisible());
    QCOMPARE(f.table()->rowCount(), 3);
    const QStringList points = {"57", "42", "66"};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(f.table()->item(row, SeriesPanel::Points)->text(), points[row]);
        // A newly opened series is numbered from 1 in the order of the files, so row 0 shows "1".
        QCOMPARE(f.table()->item(row, SeriesPanel::Value)->text(), QString::number(row + 1));
        QCOMPARE(f.status(row), QString());
    }
    // The files alone enable the fit: this test places no circuit.
    QVERIFY(f.form->FitSeries1->isEnabled());
    QVERIFY(f.form->SaveSeries1->isEnabled());
    QVERIFY(!f.form->SeriesParameters1->isEnabled()); // nothing fitted yet
    QVERIFY(!f.form->StopSeries1->isEnabled());

    // A chosen row is opened as "Open Data File" opens it.
    for (int row : {1, 2}) {
        f.clickRow(row);
        const auto expected = readDataFile(seriesDataFiles()[row].toStdString());
        QVERIFY(f.ws().ExperimentalSpectrum == *expected);
        QCOMPARE(f.form->Series1->points().x.size(), expected->size());
        QVERIFY(f.ws().present.experimental);
        // The series has no results yet, so choosing a row must not bring up a fitted curve.
        QVERIFY(!f.ws().present.fitted);
    }
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
}

void SeriesWindowTest::fitsAsTheBatchDoes_data() {
    QTest::addColumn<bool>("chained");
    QTest::newRow("independently") << false;
    QTest::newRow("chained") << true;
}

void SeriesWindowTest::fitsAsTheBatchDoes() {
    QFETCH(bool, chained);
    SeriesFixture f;
    f.placeCircuit();
    // Row 1 is where placeCircuit typed the start 0.015; the text is taken before the fit to
    // compare with afterwards.
    const std::string tableBefore = f.ws().table.cell(TableColumn::Result, 1);
    f.openSeries(seriesDataFiles());
    f.fitSeries(chained);
    // batchRows builds its template from the workspace as it stands now, after the window's fit.
    // If that fit wrote its results into the table, the batch would begin from other starting
    // values than the window did.
    compareWithBatch(f, f.batchRows(chained));
    for (const core::SeriesEntry& e : f.ws().series.entries) QVERIFY(e.fitted());
    QCOMPARE(f.panel().progressBar()->value(), 3);
    QCOMPARE(f.panel().progressBar()->maximum(), 3);
    // The window's own table is untouched by the series' fit.
    QCOMPARE(f.ws().table.cell(TableColumn::Result, 1), tableBefore);
    QVERIFY(f.form->SeriesParameters1->isEnabled());

    // A fitted row shows its fitted curve with the spectrum.
    f.clickRow(2);
    // Both sides derive from the stored result of the third file, so this checks that the click
    // draws that row's curve and not another's.
    const core::BatchRow& row = *f.ws().series.entries[2].result;
    const core::CurvePoints fitted = f.form->Series2->points();
    const core::CurvePoints expected = core::nyquistPoints(row.fitted);
    QCOMPARE(fitted.x, expected.x);
    QCOMPARE(fitted.y, expected.y);
    QVERIFY(f.ws().present.fitted);
}

void SeriesWindowTest::stopEndsTheRunningFileAndTheRest() {
    SeriesFixture f;
    f.placeCircuit();
    f.openSeries(seriesDataFiles());
    // The fit is held as the second file starts, until Stop has been clicked.
    std::atomic<bool> inside = false, released = false;
    // The hook waits off the GUI thread while the test goes on clicking, hence the atomics. It
    // holds references to local variables, so it is removed once the fit has ended.
    f.form->series().runner().setFileStartHook([&](std::size_t file) {
        if (file != 1) return;
        inside = true;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // fitSeries cannot be used here, as it returns only after the fit has ended. The click lands
    // near the left edge, on the tick box itself, because the middle of a wide check box can lie
    // outside the area that reacts.
    QTest::mouseClick(f.panel().chainBox(), Qt::LeftButton, {},
                      QPoint(6, f.panel().chainBox()->height() / 2));
    QTest::mouseClick(f.panel().fitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(inside, 60000);
    QVERIFY(f.panel().stopButton()->isEnabled());
    QVERIFY(!f.form->FitSeries1->isEnabled());
    QVERIFY(!f.form->OpenSeries1->isEnabled());
    // Stop must be clicked before the hook is released; the other way round, the second file could
    // finish its fit before the stop arrives.
    QTest::mouseClick(f.panel().stopButton(), Qt::LeftButton);
    released = true;
    f.waitForSeriesFit();
    f.form->series().runner().setFileStartHook(nullptr);

    const auto& entries = f.ws().series.entries;
    QVERIFY(entries[0].fitted());
    // Entry 1 was held at its start and entry 2 had not been reached, yet both must carry a result
    // with the stopped status.
    for (int k : {1, 2}) {
        QCOMPARE(entries[static_cast<std::size_t>(k)].result->status,
                 std::string(core::BatchStopped));
        QCOMPARE(f.status(k), QString(core::BatchStopped));
    }
    // The first file's result is the batch's.
    QVERIFY(bitsOf(*entries[0].result) == bitsOf(f.batchRows(true)[0]));
    QVERIFY(!f.form->StopSeries1->isEnabled());
    QVERIFY(f.form->OpenSeries1->isEnabled());
}

void SeriesWindowTest::aBrokenFileInTheMiddleHasItsMessage() {
    SeriesFixture f;
    f.placeCircuit();
    const QStringList files = f.filesWithABrokenOne();
    f.openSeries(files);
    // The expected message is taken from the reader itself, so the test does not depend on its
    // wording.
    const auto reading = readDataFile(files[1].toStdString());
    QVERIFY(!reading.ok());
    // The message already stands in the row after opening, before any fit.
    QCOMPARE(f.status(1), QString::fromStdString(reading.message()));
    QCOMPARE(f.table()->item(1, SeriesPanel::Points)->text(), QString());
    // Run both ways because the file after the broken one must be fitted in a chained series too.
    for (bool chained : {false, true}) {
        f.fitSeries(chained);
        compareWithBatch(f, f.batchRows(chained));
        QCOMPARE(f.ws().series.entries[1].result->status, reading.message());
        QVERIFY(f.ws().series.entries[0].fitted());
        QVERIFY(f.ws().series.entries[2].fitted());
    }
    // A broken file is reported in its row only, never by a message box.
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
}

void SeriesWindowTest::theParameterWindowShowsTheResults() {
    SeriesFixture f;
    f.placeCircuit();
    f.openSeries(f.filesWithABrokenOne());
    f.fitSeries(false);
    SeriesParametersWindow& window = openParameterWindow(f);
    // Five parameters, then the five statistics.
    QCOMPARE(window.leftBox->count(), 10);
    // One entry more than on the left, 5 + 5 + 1; the right axis begins without a curve, as its
    // empty graph below shows.
    QCOMPARE(window.rightBox->count(), 11);
    QCOMPARE(window.leftBox->currentText(),
             QString::fromStdString(f.ws().series.parameterNames[0]));
    compareCurve(f, window.leftGraph(), window.leftErrors(), 0);
    QCOMPARE(window.rightGraph()->dataCount(), 0);
    // The broken file is left out and marked at its value.
    QCOMPARE(window.markedFailures(), std::vector<double>{2.0});
    QVERIFY(window.summary->text().contains("broken.txt"));

    // Different parameters on the two axes, 3 and 1, show that each list drives its own graph and
    // error bars.
    chooseFromList(window.leftBox, QString::fromStdString(f.ws().series.parameterNames[3]));
    chooseFromList(window.rightBox, QString::fromStdString(f.ws().series.parameterNames[1]));
    compareCurve(f, window.leftGraph(), window.leftErrors(), 3);
    compareCurve(f, window.rightGraph(), window.rightErrors(), 1);

    // A statistic has no error bars.
    chooseFromList(window.leftBox, "r^2 (amplitude)");
    // Two points for three files: point 1 is the third file, entry 2, because the broken one has
    // none.
    QCOMPARE(window.leftGraph()->dataCount(), 2);
    QCOMPARE(window.leftGraph()->data()->at(1)->value,
             f.ws().series.entries[2].result->sums.amplitude);
    QCOMPARE(window.leftErrors()->data()->at(1).errorPlus, 0.0);

    // "Save Data": the batch table with the series variable in front.
    const QString saved = f.dir.filePath("parameters.csv");
    f.prompts->fileAnswers.push_back(saved);
    rightClick(window.chart, QPoint(60, 60));
    chooseMenuItem(window.popupMenu, "Save Data");
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::ostringstream expected;
    core::writeSeriesCsv(expected, f.ws().series);
    QCOMPARE(file.readAll().toStdString(), expected.str());
    // rfind with position 0 tests for a prefix. "Index" is the name of the series variable as long
    // as nobody has changed it.
    QVERIFY(expected.str().rfind("Index,file,status,", 0) == 0);
}

void SeriesWindowTest::theSeriesFileKeepsTheSeries() {
    SeriesFixture f;
    f.placeCircuit();
    f.openSeries(seriesDataFiles());
    f.fitSeries(true);
    const QString path = f.dir.filePath("three.json");
    f.prompts->fileAnswers.push_back(path);
    chooseFromMenuBar(f, f.form->File1, "Save Series");
    QVERIFY(QFile::exists(path));
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));

    // A second, fresh window reads the file back, so nothing can be left over from the one that
    // wrote it. The saved series goes through the same "Open Series..." as data files do.
    SeriesFixture other;
    other.openSeries({path});
    const auto& read = other.ws().series;
    const auto& written = f.ws().series;
    QCOMPARE(read.entries.size(), written.entries.size());
    for (std::size_t k = 0; k < read.entries.size(); ++k) {
        QCOMPARE(read.entries[k].path, written.entries[k].path);
        QCOMPARE(read.entries[k].value, written.entries[k].value);
        QVERIFY(bitsOf(*read.entries[k].result) == bitsOf(*written.entries[k].result));
        // The status comes from the file alone, as no fit has run in this window.
        QCOMPARE(other.status(static_cast<int>(k)), QString("fitted"));
    }
    QVERIFY(*read.fitTemplate == *written.fitTemplate);
    QVERIFY(other.form->SeriesParameters1->isEnabled());

    // A bad series file is named and changes nothing.
    const QString bad = f.dir.filePath("bad.json");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is opened.
    std::ofstream(bad.toStdString()) << "{ not json";
    other.openSeries({bad});
    // A single message also shows that opening the good file before gave none.
    QCOMPARE(other.prompts->messages.size(), 1);
    QVERIFY(other.prompts->messages[0].startsWith("Invalid series file bad.json: "));
    QCOMPARE(other.ws().series.entries.size(), 3u);
}

void SeriesWindowTest::movingAFileAndEditingItsValue() {
    SeriesFixture f;
    f.openSeries(seriesDataFiles());
    f.clickRow(0);
    // The button moves the current row, which the click before it has set.
    QTest::mouseClick(f.panel().downButton(), Qt::LeftButton);
    const QStringList files = seriesDataFiles();
    QCOMPARE(f.ws().series.files(),
             (std::vector<std::string>{files[1].toStdString(), files[0].toStdString(),
                                       files[2].toStdString()}));
    // The value travels with its file: the first file had 1 in row 0 and still has 1 in row 1. The
    // selection follows it, so a further click would move the same file on.
    QCOMPARE(f.table()->item(1, SeriesPanel::Value)->text(), QString("1"));
    QCOMPARE(f.table()->currentRow(), 1);

    // A value typed into its cell; a text that is no number is refused.
    const QStringList typed = {"25.5", "abc"};
    for (const QString& text : typed) {
        QTableWidgetItem* item = f.table()->item(2, SeriesPanel::Value);
        const QPoint at = f.table()->visualItemRect(item).center();
        QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.table()->viewport(), Qt::LeftButton, {}, at);
        // The table deletes its editor once the edit is committed.
        QPointer<QLineEdit> editor;
        // The editor is a child of the viewport and may appear only after some events, so each
        // retry looks for it again and assigns it within the condition.
        QTRY_VERIFY((editor = f.table()->viewport()->findChild<QLineEdit*>()) != nullptr &&
                    editor->isVisible());
        retype(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor || !editor->isVisible());
        QApplication::processEvents();
    }
    // The good number is typed first, so the refused "abc" must leave 25.5 and not the 3 the row
    // was opened with.
    QCOMPARE(f.ws().series.entries[2].value, 25.5);
    QCOMPARE(f.table()->item(2, SeriesPanel::Value)->text(), QString("25.5"));
    QCOMPARE(f.prompts->messages, QStringList{"'abc' is not a number"});

    // The series variable's name heads the value column.
    enter(f.panel().variableEdit(), "SOC");
    QCOMPARE(f.ws().series.variable, std::string("SOC"));
    QCOMPARE(f.table()->horizontalHeaderItem(SeriesPanel::Value)->text(), QString("SOC"));
}

void SeriesWindowTest::valuesFromTheMeasurementTimes() {
    const QString folder = QStringLiteral(FERINAX_TEST_DATA_DIR "/instruments/");
    SeriesFixture f;
    // Headers' starts: 2018-04-23 16:43:15, 2018-02-04 10:02:46, 2018-10-12 11:04:34.
    f.openSeries({folder + "exampleDataGamry.DTA", folder + "exampleDataBioLogic.mpt",
                  folder + "exampleDataZPlot.z"});
    QTest::mouseClick(f.panel().timesButton(), Qt::LeftButton);
    // Hours since the earliest start, which is the second file's and not the first's. The first
    // gives 6763229 s / 3600, about 1878.67 h, and the third 21603708 s / 3600, about 6001.03 h.
    const std::vector<double> hours = {(1524501795.0 - 1517738566) / 3600, 0,
                                       (1539342274.0 - 1517738566) / 3600};
    QCOMPARE(f.table()->horizontalHeaderItem(SeriesPanel::Value)->text(), QString("Time / h"));
    for (std::size_t k = 0; k < hours.size(); ++k) {
        QCOMPARE(f.ws().series.entries[k].value, hours[k]);
        QCOMPARE(f.table()->item(static_cast<int>(k), SeriesPanel::Value)->text(),
                 QString::fromStdString(generalFormat(hours[k], 10)));
    }
    QVERIFY(f.prompts->messages.isEmpty());

    // A file whose format writes no start: the values stay as they were.
    f.openSeries({folder + "exampleDataGamry.DTA", folder + "exampleDataAutolab.txt"});
    // One file without a start is enough to refuse the whole change: the Gamry file has one, yet
    // the second row keeps its 2.
    QTest::mouseClick(f.panel().timesButton(), Qt::LeftButton);
    QCOMPARE(f.prompts->messages,
             QStringList{"No measurement time in exampleDataAutolab.txt: its format writes none"});
    QCOMPARE(f.table()->item(1, SeriesPanel::Value)->text(), QString("2"));
    // The new series has replaced the earlier one, so its variable is "Index" again and not "Time
    // / h".
    QCOMPARE(f.ws().series.variable, std::string("Index"));
}

void SeriesWindowTest::theDrtOfEveryFileStackedAndAsAMap() {
    SeriesFixture f;
    f.openSeries(f.filesWithABrokenOne());
    chooseFromMenuBar(f, f.form->Analisis1, "DRT over the Series");
    SeriesDrtWindow* window = f.form->series().drtWindow();
    QVERIFY(window);
    // The analysis goes on while events are processed, so the test waits until it has ended with
    // one entry for each file, the broken one included. No circuit is needed for it.
    QTRY_VERIFY_WITH_TIMEOUT(!window->running() && window->curves().size() == 3, 120000);
    const auto& curves = window->curves();
    QVERIFY(!curves[1].ok());
    for (std::size_t k : {0u, 2u}) {
        const auto spectrum = readDataFile(curves[k].file);
        const auto expected = drt::analyseDrt(*spectrum, drt::DrtSettings{});
        QVERIFY(expected.ok());
        QCOMPARE(curves[k].gamma, expected->curve.gamma);
        QCOMPARE(curves[k].tau, expected->curve.tau);
    }
    // One curve per analysed file.
    QCOMPARE(window->chart->graphCount(), 2);
    // Graph 1 belongs to curves[2], since the broken file has an entry in the list but no graph.
    QCOMPARE(window->chart->graph(1)->dataCount(), static_cast<int>(curves[2].tau.size()));

    QTest::mouseClick(window->mapButton, Qt::LeftButton, {},
                      QPoint(6, window->mapButton->height() / 2));
    QVERIFY(window->map());
    // 200 cells along the key axis and one row for each of the two analysed files.
    const core::DrtMap map = core::drtMap(curves, 200);
    QCOMPARE(window->map()->data()->keySize(), 200);
    QCOMPARE(window->map()->data()->valueSize(), 2);
    // The colour map takes the key index first, the matrix the row first: cell(17, 1) and
    // gamma[1][17] are the same point of the third file.
    QCOMPARE(window->map()->data()->cell(17, 1), map.gamma[1][17]);
}

void SeriesWindowTest::openingAProjectLeavesTheSeries() {
    SeriesFixture f;
    f.placeCircuit();
    f.openSeries(seriesDataFiles());
    f.fitSeries(false);
    const std::string before =
        core::seriesJson(f.ws().series, f.dir.filePath("s.json").toStdString());
    f.prompts->fileAnswers.push_back(FERINAX_SOURCE_DIR "/examples/battery-57pt-fitted.eis");
    chooseFromMenuBar(f, f.form->File1, "Open Project");
    QVERIFY2(f.prompts->messages.isEmpty(), qPrintable(f.prompts->messages.join('\n')));
    // Both calls get the same path, so a difference in the text can only come from the series
    // itself.
    QCOMPARE(core::seriesJson(f.ws().series, f.dir.filePath("s.json").toStdString()), before);
    QVERIFY(f.panel().isVisible());
    QCOMPARE(f.table()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) QCOMPARE(f.status(row), QString("fitted"));
    QVERIFY(f.form->FitSeries1->isEnabled());
    QVERIFY(f.form->SeriesParameters1->isEnabled());
}

} // namespace ferinax::ui
