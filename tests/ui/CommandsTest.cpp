#include "CommandsTest.h"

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
#include "ui/ChartCurve.h"

namespace ferinax::ui {

using namespace TableColumn;

namespace {

std::string cell(const FormFixture& f, int column, int row) {
    return f.ws().table.cell(column, row);
}

QModelIndex gridIndex(const FormFixture& f, int column, int tableRow) {
    return f.form->StringGrid1->model()->index(tableRow - 1, column);
}

QLineEdit* startEditing(const FormFixture& f, int column, int tableRow) {
    QTableView* grid = f.form->StringGrid1;
    const QModelIndex index = gridIndex(f, column, tableRow);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (editor) editor->selectAll();
    return editor;
}

void clickFix(const FormFixture& f, int tableRow) {
    QTableView* grid = f.form->StringGrid1;
    const QRect box = grid->visualRect(gridIndex(f, Fix, tableRow));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

void CommandsTest::openDataFileDrawsAndSwitchesToFitting() {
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
    QVERIFY(form.PlotView() == core::PlotView::Nyquist);
    // Automatic axes hold every point.
    const auto& s = f.ws().ExperimentalSpectrum;
    for (std::size_t i = 0; i < s.size(); ++i) {
        QVERIFY(form.Chart1->xAxis->range().contains(s.re[i]));
        QVERIFY(form.Chart1->yAxis->range().contains(s.negIm[i]));
    }
}

void CommandsTest::badDataFileLosesNothing() {
    FormFixture f;
    f.openDataFile(measuredFile());
    const std::string folder = f.ws().DataFolder;
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.txt");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("3 points\n1 2 3\n");
    file.close();

    f.openDataFile(bad);
    QCOMPARE(f.prompts->messages, QStringList{"Invalid data file"});
    QCOMPARE(f.form->Series1->pointCount(), 66);
    QCOMPARE(f.ws().ExperimentalSpectrum.size(), 66u);
    QCOMPARE(f.ws().DataFolder, folder);
    QVERIFY(f.form->RadioButton4->isChecked());
    QVERIFY(f.form->Clear1->isEnabled());
}

void CommandsTest::cancelledDialogChangesNothing() {
    FormFixture f;
    const std::string folder = f.ws().DataFolder;
    f.form->SpeedButton4->click(); // the dialog is cancelled
    QCOMPARE(f.prompts->dialogFolders.size(), 1);
    QVERIFY(f.prompts->messages.isEmpty());
    QCOMPARE(f.ws().DataFolder, folder);
    QCOMPARE(f.form->Series1->pointCount(), 0);
    QVERIFY(!f.form->RadioButton4->isEnabled());
}

void CommandsTest::simulationOfTwoElements() {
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

void CommandsTest::simulationMessages_data() {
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

void CommandsTest::simulationMessages() {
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

void CommandsTest::resistiveSimulationFixesTheAxes() {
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

void CommandsTest::modeSwitchesCarryResults() {
    FormFixture f;
    f.openDataFile(measuredFile());
    f.placeParallelRC();
    TImpForm& form = *f.form;
    QCOMPARE(f.ws().table.columnCount(), 6);
    QVERIFY(form.FitModel1->isEnabled());
    QVERIFY(form.SpeedButton1->isEnabled());
    QVERIFY(!form.SimulateModel1->isEnabled());
    QVERIFY(form.Subtractequivalentcircuit1->isEnabled());
    form.StringGrid1->model()->setData(gridIndex(f, Result, 1), "7e-6");

    QTest::mouseClick(form.RadioButton5, Qt::LeftButton);
    QCOMPARE(f.ws().mode, core::Mode::Simulation);
    QCOMPARE(form.StringGrid1->model()->columnCount(), 2);
    QCOMPARE(form.StringGrid1->model()->headerData(1, Qt::Horizontal).toString(),
             QString("Values"));
    QCOMPARE(cell(f, Upper, 1), std::string("7e-6"));
    QCOMPARE(cell(f, Upper, 2), std::string("10000"));
    QVERIFY(!form.FitModel1->isEnabled());
    QVERIFY(form.SimulateModel1->isEnabled());
    QVERIFY(!form.RadioButton1->isEnabled());
    QVERIFY(!form.Subtractequivalentcircuit1->isEnabled());
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet3);
    form.StringGrid1->model()->setData(gridIndex(f, Upper, 2), "999");

    QTest::mouseClick(form.RadioButton4, Qt::LeftButton);
    QCOMPARE(f.ws().mode, core::Mode::Fitting);
    QCOMPARE(form.StringGrid1->model()->columnCount(), 6);
    QCOMPARE(cell(f, Result, 1), std::string("7e-6"));
    QCOMPARE(cell(f, Result, 2), std::string("10000"));
    QCOMPARE(cell(f, Upper, 1), std::string("0.0005"));
    QCOMPARE(cell(f, Upper, 2), std::string("1000000"));
    QVERIFY(form.FitModel1->isEnabled());
    QVERIFY(!form.SimulateModel1->isEnabled());
    QVERIFY(!form.DEdit1->isEnabled());
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet1);
}

void CommandsTest::oneElementChangesNothing() {
    FormFixture f;
    f.ws().circuit.clickStartLine();
    QVERIFY(f.form->addElement(ElementKind::R).ok());
    QVERIFY(!f.form->SimulateModel1->isEnabled());
    QVERIFY(!f.form->FitModel1->isEnabled());
    QVERIFY(!f.form->RadioButton5->isEnabled());
    QVERIFY(f.form->ClearModel1->isEnabled());
    QVERIFY(f.form->EditElement1->isEnabled());
    QCOMPARE(f.ws().table.rowCount(), 2);
}

void CommandsTest::fixRulesWhileTyping() {
    FormFixture f;
    f.openDataFile(measuredFile());
    f.placeParallelRC();
    clickFix(f, 1);
    QVERIFY(f.ws().table.isFixed(1));
    QCOMPARE(cell(f, Upper, 1), std::string("0.000002"));
    QCOMPARE(cell(f, Lower, 1), std::string("0.000002"));

    // A fixed row's limit shows the value again after every keystroke.
    QLineEdit* limit = startEditing(f, Upper, 1);
    QVERIFY(limit);
    for (char key : std::string("123")) {
        QTest::keyClick(limit, key);
        QCOMPARE(limit->text(), QString("0.000002"));
        QCOMPARE(cell(f, Upper, 1), std::string("0.000002"));
    }
    QTest::keyClick(limit, Qt::Key_Escape);

    // The limits follow the value keystroke by keystroke.
    QLineEdit* value = startEditing(f, Result, 1);
    QVERIFY(value);
    const std::string typed = "5e-6";
    for (std::size_t i = 0; i < typed.size(); ++i) {
        QTest::keyClick(value, typed[i]);
        const std::string prefix = typed.substr(0, i + 1);
        QCOMPARE(cell(f, Result, 1), prefix);
        QCOMPARE(cell(f, Upper, 1), prefix);
        QCOMPARE(cell(f, Lower, 1), prefix);
    }
    QTest::keyClick(value, Qt::Key_Return);

    // An unfixed row takes what is typed.
    QLineEdit* other = startEditing(f, Upper, 2);
    QTest::keyClicks(other, "42");
    QCOMPARE(cell(f, Upper, 2), std::string("42"));
    QCOMPARE(cell(f, Result, 2), std::string("10000"));
    QTest::keyClick(other, Qt::Key_Return);

    clickFix(f, 1);
    QVERIFY(!f.ws().table.isFixed(1));
    QCOMPARE(cell(f, Upper, 1), std::string("0.0005"));
    QCOMPARE(cell(f, Lower, 1), std::string("0"));
}

void CommandsTest::resultColumnStaysGreyWhenSelected() {
    FormFixture f;
    f.openDataFile(measuredFile());
    f.placeParallelRC();
    QTableView* grid = f.form->StringGrid1;
    const QModelIndex index = gridIndex(f, Result, 1);
    grid->setCurrentIndex(index);
    QVERIFY(grid->selectionModel()->isSelected(index));
    const QImage image = grid->viewport()->grab().toImage();
    const QRect rect = grid->visualRect(index);
    QCOMPARE(image.pixelColor(rect.right() - 3, rect.bottom() - 3), QColor(245, 245, 245));
}

void CommandsTest::clearModelSelectsModeByData() {
    FormFixture plain;
    plain.placeParallelRC();
    plain.form->ClearModel1->trigger();
    QVERIFY(plain.form->RadioButton5->isChecked());
    QVERIFY(!plain.form->RadioButton5->isEnabled());
    QVERIFY(!plain.form->SimulateModel1->isEnabled());
    QVERIFY(!plain.form->ClearModel1->isEnabled());
    QCOMPARE(plain.ws().table.rowCount(), 2);
    QCOMPARE(plain.ws().circuit.elementCount(), 0);

    FormFixture measured;
    measured.openDataFile(measuredFile());
    measured.placeParallelRC();
    QTest::mouseClick(measured.form->RadioButton5, Qt::LeftButton);
    measured.form->SimulateModel1->trigger();
    QCOMPARE(measured.form->Series3->pointCount(), 101);
    measured.form->ClearModel1->trigger();
    QVERIFY(measured.form->RadioButton4->isChecked());
    QCOMPARE(measured.form->Series3->pointCount(), 0);
    QCOMPARE(measured.form->Series1->pointCount(), 66);
    QCOMPARE(measured.ws().table.columnCount(), 6);
}

void CommandsTest::clearGraphReturnsToSimulation() {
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

void CommandsTest::uParamCountRebuildsTheTable() {
    FormFixture f;
    f.form->ComboBox1->setCurrentText("2"); // no U element: nothing happens
    QCOMPARE(f.ws().UParamCount, 1);
    f.form->ComboBox1->setCurrentText("1");

    QVERIFY(f.form->replayCircuitCode("R*0-U-1-1*").ok());
    QCOMPARE(f.ws().table.rowCount(), 3);
    QVERIFY(!f.form->UUserDefined1->isEnabled());
    QVERIFY(!f.form->UUserDefined2->isEnabled());
    QVERIFY(f.form->ComboBox1->isEnabled());
    QVERIFY(f.form->Edit1->isEnabled());
    QCOMPARE(f.form->PageControl1->currentWidget(), f.form->TabSheet4);

    f.form->ComboBox1->setCurrentText("3");
    QCOMPARE(f.ws().table.rowCount(), 5);
    QCOMPARE(cell(f, Name, 4), std::string("   UP3"));
    QCOMPARE(f.form->StringGrid1->model()->rowCount(), 4);
}

} // namespace ferinax::ui
