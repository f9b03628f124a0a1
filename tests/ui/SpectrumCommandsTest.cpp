#include "SpectrumCommandsTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <qcustomplot.h>

#include "FormFixture.h"
#include "ui/controllers/ChartController.h"
#include "ui/ChartCurve.h"

namespace ferinax::ui {

using namespace TableColumn;

void SpectrumCommandsTest::openDataFileDrawsAndSwitchesToFitting() {
    FormFixture f;
    const QString startFolder = QString::fromStdString(f.ws().DataFolder);
    f.openDataFile(measuredFile());
    TImpForm& form = *f.form;

    QCOMPARE(f.prompts->dialogFolders, QStringList{startFolder});
    QVERIFY(f.prompts->messages.isEmpty());
    QCOMPARE(form.Series1->pointCount(), 66);
    QCOMPARE(f.ws().ExperimentalSpectrum.size(), 66u);
    QVERIFY(form.RadioButton4->isEnabled());
    QVERIFY(form.RadioButton4->isChecked());
    QCOMPARE(f.ws().mode, core::Mode::Fitting);
    QCOMPARE(f.ws().table.columnCount(), 6);
    QVERIFY(form.Label6->isVisible());
    QCOMPARE(QString::fromStdString(f.ws().DataFolder), QFileInfo(measuredFile()).absolutePath());

    for (const char* name :
         {"ImZReZ1", "ZFreq1", "ThetaFreq1", "SaveProject1", "SaveSpectrum1", "CreateReport1",
          "Partialanalysis1", "Clear1", "ClearExperimentalCurve1", "LogKKCheck1", "LinearKKCheck1",
          "Other1", "Subtraction1", "NormalizebyZmax1", "Normalizebysurfacearea1"})
        QVERIFY2(f.action(name)->isEnabled(), name);
    for (const char* name : {"Savefittedspectrum1", "Savesimulatedspectrum1", "FitModel1",
                             "Subtractequivalentcircuit1"})
        QVERIFY2(!f.action(name)->isEnabled(), name);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.SpeedButton3, form.SpeedButton7, form.SpeedButton8,
                                         form.ComboBox2, form.RadioButton1, form.RadioButton3})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    QCOMPARE(form.Chart1->yAxis->label(), QString("-ImZ, Ohm"));
    QCOMPARE(form.Chart1->xAxis->label(), QString("ReZ, Ohm"));
    QVERIFY(form.charts().PlotView() == core::PlotView::Nyquist);
    // Automatic axes hold every point.
    const auto& s = f.ws().ExperimentalSpectrum;
    for (std::size_t i = 0; i < s.size(); ++i) {
        QVERIFY(form.Chart1->xAxis->range().contains(s.re[i]));
        QVERIFY(form.Chart1->yAxis->range().contains(s.negIm[i]));
    }
}

void SpectrumCommandsTest::instrumentFileOpensLikeTheProgramsOwn() {
    FormFixture f;
    f.openDataFile(QStringLiteral(FERINAX_TEST_DATA_DIR "/instruments/exampleDataGamry.DTA"));
    QVERIFY(f.prompts->messages.isEmpty());
    const QStringList filters = f.prompts->dialogFilters.first().split(";;");
    QVERIFY2(filters.first().startsWith("All supported files ("), qPrintable(filters.first()));
    QVERIFY(filters.contains("Gamry DTA files (*.dta)"));
    QCOMPARE(f.form->Series1->pointCount(), 72);
    QVERIFY(f.form->RadioButton4->isChecked());
    for (const char* name : {"ImZReZ1", "SaveSpectrum1", "Clear1", "LinearKKCheck1"})
        QVERIFY2(f.action(name)->isEnabled(), name);
}

void SpectrumCommandsTest::badDataFileLosesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("own layout") << QByteArray("3 points\n1 2 3\n") << "Invalid data file";
    QTest::newRow("Gamry without frequencies")
        << QByteArray("EXPLAIN\r\nTAG\tEISPOT\r\nZCURVE\tTABLE\r\n"
                      "\tPt\tTime\tZreal\tZimag\r\n\t#\ts\tohm\tohm\r\n"
                      "\t0\t1\t10\t-2\r\n")
        << "Invalid Gamry DTA file: the frequency column is missing";
    QTest::newRow("CSV with a broken row") << QByteArray("f,ReZ,ImZ\n1000,10,-2\n100,twelve,-5\n")
                                           << "Invalid CSV file: line 3 is not a row of numbers";
}

void SpectrumCommandsTest::badDataFileLosesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    FormFixture f;
    f.openDataFile(measuredFile());
    const std::string folder = f.ws().DataFolder;
    const std::vector<double> before = f.ws().ExperimentalSpectrum.re;
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.txt");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    f.openDataFile(bad);
    QCOMPARE(f.prompts->messages, QStringList{message});
    QCOMPARE(f.form->Series1->pointCount(), 66);
    QCOMPARE(f.ws().ExperimentalSpectrum.re, before);
    QCOMPARE(f.ws().DataFolder, folder);
    QVERIFY(f.form->RadioButton4->isChecked());
    QVERIFY(f.form->Clear1->isEnabled());
}

void SpectrumCommandsTest::cancelledDialogChangesNothing() {
    FormFixture f;
    const std::string folder = f.ws().DataFolder;
    f.form->SpeedButton4->click(); // the dialog is cancelled
    QCOMPARE(f.prompts->dialogFolders.size(), 1);
    QVERIFY(f.prompts->messages.isEmpty());
    QCOMPARE(f.ws().DataFolder, folder);
    QCOMPARE(f.form->Series1->pointCount(), 0);
    QVERIFY(!f.form->RadioButton4->isEnabled());
}

void SpectrumCommandsTest::simulationOfTwoElements() {
    FormFixture f;
    f.placeParallelRC();
    TImpForm& form = *f.form;
    QVERIFY(form.SimulateModel1->isEnabled());
    QVERIFY(form.SpeedButton5->isEnabled());
    QVERIFY(form.RadioButton5->isEnabled());
    QVERIFY(!form.FitModel1->isEnabled());
    QCOMPARE(cell(f, Name, 1), std::string("   C1"));

    form.SimulateModel1->trigger();
    QVERIFY(f.prompts->messages.isEmpty());
    QCOMPARE(form.Series3->pointCount(), 101);
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet3);
    QCOMPARE(form.Chart1->yAxis->label(), QString("-ImZ, Ohm"));
    QCOMPARE(form.Chart1->xAxis->label(), QString("ReZ, Ohm"));
    for (const char* name : {"ImZReZ1", "ZFreq1", "ThetaFreq1", "Clear1", "Savesimulatedspectrum1",
                             "ClearSimulatedCurve1"})
        QVERIFY2(f.action(name)->isEnabled(), name);
    QVERIFY(form.SpeedButton8->isEnabled());
    QVERIFY(f.ws().AutoScaleAxes);
    // The semicircle of 1000 ohm: ReZ from nearly 1000 down to nearly 0, all shown.
    QVERIFY(form.Chart1->xAxis->range().contains(999.9));
    QVERIFY(form.Chart1->xAxis->range().contains(0.001));
    QVERIFY(form.Chart1->yAxis->range().contains(499));
}

void SpectrumCommandsTest::simulationMessages_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pointsLeft");
    QTest::newRow("points") << "Edit7"
                            << "0"
                            << "Invalid numeric imput: Points!" << 101;
    QTest::newRow("from") << "DEdit1"
                          << "-1"
                          << "invalid Frequency range" << 101;
    QTest::newRow("to") << "UEdit2"
                        << "1e-9"
                        << "invalid Frequency range" << 101;
    QTest::newRow("value") << "table"
                           << "1k"
                           << "invalid fixed value" << 0;
}

void SpectrumCommandsTest::simulationMessages() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, pointsLeft);
    FormFixture f;
    f.placeParallelRC();
    f.form->SimulateModel1->trigger();
    QCOMPARE(f.form->Series3->pointCount(), 101);
    if (control == "table")
        f.form->StringGrid1->model()->setData(gridIndex(f, Upper, 2), text);
    else
        f.form->findChild<QLineEdit*>(control)->setText(text);
    f.form->SpeedButton5->click();
    QCOMPARE(f.prompts->messages, QStringList{message});
    QCOMPARE(f.form->Series3->pointCount(), pointsLeft);
    QCOMPARE(f.form->ClearSimulatedCurve1->isEnabled(), pointsLeft > 0);
}

void SpectrumCommandsTest::resistiveSimulationFixesTheAxes() {
    FormFixture f;
    QVERIFY(f.form->replayCircuitCode("R*0-R-1-1*").ok());
    f.form->SimulateModel1->trigger();
    QCOMPARE(f.form->Series3->pointCount(), 101);
    QVERIFY(!f.ws().AutoScaleAxes);
    const QCPRange left = f.form->Chart1->yAxis->range();
    const QCPRange bottom = f.form->Chart1->xAxis->range();
    QCOMPARE(left.lower, -0.5);
    QCOMPARE(left.upper, 0.5);
    QCOMPARE(bottom.lower, 1800.0);
    QCOMPARE(bottom.upper, 2200.0);
}

void SpectrumCommandsTest::clearGraphReturnsToSimulation() {
    FormFixture f;
    f.openDataFile(measuredFile());
    f.form->Clear1->trigger();
    QCOMPARE(f.form->Series1->pointCount(), 0);
    QVERIFY(f.ws().ExperimentalSpectrum.empty());
    QVERIFY(f.form->RadioButton5->isChecked());
    QVERIFY(!f.form->RadioButton4->isEnabled());
    for (const char* name : {"SaveSpectrum1", "Partialanalysis1", "LinearKKCheck1", "Other1"})
        QVERIFY2(!f.action(name)->isEnabled(), name);
}

} // namespace ferinax::ui
