#include "ProjectWindowTest.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "EditWindowFixture.h"
#include "ProjectFixture.h"
#include "core/ProjectCommands.h"
#include "core/WorkspaceHost.h"
#include "ui/ChartCurve.h"

namespace ferinax::ui {

using namespace TableColumn;

namespace {

QStringList tableCells(const core::Workspace& ws) {
    QStringList cells;
    for (int row = 0; row < ws.table.rowCount(); ++row) {
        for (int column = 0; column < ws.table.columnCount(); ++column)
            cells << QString::fromStdString(ws.table.cell(column, row));
        cells << (row > 0 && ws.table.isFixed(row) ? "fixed" : "free");
    }
    return cells;
}

// The texts of the controls a project records.
QStringList controlTexts(const TImpForm& form) {
    QStringList texts;
    texts << form.ComboBox2->currentText() << form.Memo1->toPlainText();
    for (QLineEdit* edit : {form.Edit4, form.Edit5, form.Edit3, form.Edit6, form.DEdit1,
                            form.UEdit2, form.Edit7, form.Edit1, form.Edit2})
        texts << edit->text();
    texts << form.ComboBox1->currentText();
    for (QRadioButton* button : {form.RadioButton1, form.RadioButton2, form.RadioButton3,
                                 form.RadioButton4, form.RadioButton5})
        texts << (button->isChecked() ? "checked" : "unchecked");
    return texts;
}

QList<int> curveCounts(const TImpForm& form) {
    return {form.Series1->pointCount(), form.Series2->pointCount(), form.Series3->pointCount()};
}

// The commands whose states differ between two workspaces.
QList<int> differingCommands(const core::Workspace& a, const core::Workspace& b) {
    QList<int> differing;
    for (std::size_t c = 0; c < core::CommandCount; ++c) {
        const auto command = static_cast<core::Command>(c);
        if (a.commands.enabled(command) != b.commands.enabled(command))
            differing << static_cast<int>(c);
    }
    return differing;
}

} // namespace

// One opening sequence: a project opened over a window in fragmentary analysis with every curve
// drawn leaves the Workspace as a fresh window and the command line leave theirs.
void ProjectWindowTest::theWindowAndTheCommandLineOpenAProjectAlike() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    f.openDataFile(writeRandlesSpectrum(f.dir, 30));
    f.assembleRandlesWithU();
    QTest::mouseClick(form.RadioButton5, Qt::LeftButton);
    retype(form.Edit7, "41");
    QTest::mouseClick(form.SpeedButton5, Qt::LeftButton);
    QTest::mouseClick(form.RadioButton4, Qt::LeftButton);
    retype(form.Edit1, "P1*2");
    const QString project = f.path("project.eis");
    f.saveProjectAs(project);
    // A stale state to open over: another circuit fitted on a fragment, other settings.
    form.Clearall1->trigger();
    assembleByMouse(f, {{-1, "", "R - Resistor"}, {0, "Parallel", "C - Capasitor"}});
    f.clickFit();
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    stepTo(form.ScrollBar1, 4);
    QTest::mouseClick(form.RadioButton3, Qt::LeftButton);
    QVERIFY(f.ws().fragmentMode && f.ws().present.fitted);

    f.openProject(project);
    ProjectFixture fresh;
    fresh.openProject(project);
    core::Workspace cli;
    core::WorkspaceHost host(cli);
    QVERIFY(core::openProject(cli, project.toStdString(), host).ok());
    QCOMPARE(f.prompts->messages, QStringList());

    const core::Workspace& window = f.ws();
    for (const core::Workspace* other : std::initializer_list<const core::Workspace*>{&fresh.ws(), &cli}) {
        QCOMPARE(differingCommands(window, *other), QList<int>());
        QVERIFY(window.controls == other->controls);
        QCOMPARE(window.mode, other->mode);
        QCOMPARE(window.present.experimental, other->present.experimental);
        QCOMPARE(window.present.fitted, other->present.fitted);
        QCOMPARE(window.present.simulated, other->present.simulated);
        QCOMPARE(window.fragmentMode, other->fragmentMode);
        QCOMPARE(tableCells(window), tableCells(*other));
    }
    QCOMPARE(window.controls.points, std::string("41"));
    QCOMPARE(window.controls.ReFormula, std::string("P1*2"));
    QCOMPARE(window.controls.FitFunction, 2);
    QCOMPARE(controlTexts(form), controlTexts(*fresh.form));
    QCOMPARE(curveCounts(form), curveCounts(*fresh.form));
}

// Data, a fit on points 5 to 40 of 60, a simulation, a U element, a fixed row and changed
// settings: saved, opened in a new window (in fragmentary analysis, with its bounds), saved
// again.
void ProjectWindowTest::roundTripRestoresTheWindow() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    f.openDataFile(writeRandlesSpectrum(f.dir, 60));
    f.assembleRandlesWithU();
    chooseFromList(form.ComboBox1, "2");
    retype(form.Edit1, "P1+P2");
    QTest::mouseClick(form.RadioButton5, Qt::LeftButton);
    retype(form.Edit7, "51");
    retype(form.UEdit2, "10000");
    QTest::mouseClick(form.SpeedButton5, Qt::LeftButton);
    QTest::mouseClick(form.RadioButton4, Qt::LeftButton);
    f.typeRandlesLimits();
    typeIntoCell(f, Result, 4, "0.5");
    typeIntoCell(f, Result, 5, "0.25");
    clickFix(f, 4);
    clickFix(f, 5);
    QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
    // The simplex's iteration field, kept when "LevMarq" is chosen again.
    chooseFromList(form.ComboBox2, "NM Simp");
    retype(form.Edit3, "5000");
    chooseFromList(form.ComboBox2, "LevMarq");

    // Fragmentary analysis from its tool button, the bounds moved with the scroll bars' arrows.
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    QVERIFY(form.ScrollBar1->isVisible());
    stepTo(form.ScrollBar1, 5);
    stepTo(form.ScrollBar2, 40);
    QCOMPARE(f.ws().fragment.lower, 5);
    QCOMPARE(f.ws().fragment.upper, 40);
    f.clickFit();
    QCOMPARE(f.prompts->messages, QStringList());
    QCOMPARE(f.ws().FitFragmentBounds, std::make_pair(5, 40));
    QVERIFY(f.ws().table.isFixed(4) && f.ws().table.isFixed(5));
    QCOMPARE(form.Edit3->text(), QString("5000"));
    QCOMPARE(form.ComboBox1->currentText(), QString("2"));
    QCOMPARE(curveCounts(form), (QList<int>{60, 36, 51}));

    const QString first = f.path("first.eis");
    f.saveProjectAs(first);
    QCOMPARE(f.prompts->messages, QStringList());
    QCOMPARE(f.prompts->saveDialogs.back().title, QString("Save Ferinax Project"));
    QCOMPARE(f.prompts->saveDialogs.back().proposedName, QString("Project1"));
    QCOMPARE(fileLines(first).at(0), QString("60"));
    QCOMPARE(fileLines(first).at(61), QString("36"));

    ProjectFixture g;
    g.openProject(first);
    TImpForm& reopened = *g.form;
    QCOMPARE(g.prompts->messages, QStringList());
    QCOMPARE(g.prompts->dialogFilters.back(), QString("Ferinax Project (*.eis)"));
    QVERIFY(g.ws().fragmentMode);
    QCOMPARE(g.ws().fragment.lower, 5);
    QCOMPARE(g.ws().fragment.upper, 40);
    QCOMPARE(g.ws().FitFragmentBounds, std::make_pair(5, 40));
    QVERIFY(reopened.ScrollBar1->isVisible());
    QCOMPARE(reopened.ScrollBar1->value(), 5);
    QCOMPARE(reopened.ScrollBar2->value(), 40);
    QVERIFY(!reopened.Partialanalysis1->isEnabled());
    QVERIFY(markerOn(reopened.Series4, reopened.Series1, 5));
    QVERIFY(markerOn(reopened.Series5, reopened.Series1, 40));
    QCOMPARE(g.ws().circuit.CircuitCode(), f.ws().circuit.CircuitCode());
    QCOMPARE(reopened.Board->layout().pieces().labels.size(),
             form.Board->layout().pieces().labels.size());
    QCOMPARE(tableCells(g.ws()), tableCells(f.ws()));
    QCOMPARE(controlTexts(reopened), controlTexts(form));
    QCOMPARE(curveCounts(reopened), curveCounts(form));
    QCOMPARE(g.ws().DataFolder, QDir(f.dir.path()).absolutePath().toStdString());
    for (QAction* item :
         {reopened.FitModel1, reopened.SaveProject1, reopened.CreateReport1, reopened.SaveSpectrum1,
          reopened.Savefittedspectrum1, reopened.Savesimulatedspectrum1, reopened.ImZReZ1})
        QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    g.waitForTitle();
    QCOMPARE(reopened.windowTitle(), QString("Ferinax"));

    const QString second = f.path("second.eis");
    g.saveProjectAs(second);
    QCOMPARE(contents(second), contents(first));
}

void ProjectWindowTest::badProjectLeavesTheWindowAsItWas_data() {
    QTest::addColumn<int>("line"); // -1: the file ends before its table
    QTest::addColumn<QString>("text");
    // Lines of the saved project: 0 the point count N, N + 1 the fitted count, N + 2 the
    // simulated count, N + 3 the circuit code; N = 66.
    QTest::newRow("count not a number") << 0 << "sixty-six";
    QTest::newRow("negative count") << 0 << "-3";
    QTest::newRow("count beyond the file") << 0 << "5000";
    QTest::newRow("count of 2147483647") << 0 << "2147483647";
    QTest::newRow("fitted count beyond the file") << 67 << "900";
    QTest::newRow("simulated count not a number") << 68 << "x";
    QTest::newRow("code that does not replay") << 69 << "R*0-C-7-1*";
    QTest::newRow("ends before its table") << -1 << "";
}

void ProjectWindowTest::badProjectLeavesTheWindowAsItWas() {
    QFETCH(int, line);
    QFETCH(QString, text);
    ProjectFixture f;
    TImpForm& form = *f.form;
    f.openDataFile(measuredFile());
    f.placeParallelRC();
    const QString good = f.path("good.eis");
    f.saveProjectAs(good);
    QCOMPARE(f.prompts->messages, QStringList());

    QStringList lines = fileLines(good);
    QCOMPARE(lines.at(0), QString("66"));
    if (line >= 0)
        lines[line] = text;
    else
        lines = lines.mid(0, lines.indexOf("full"));
    const QString bad = f.path("bad.eis");
    writeContents(bad, (lines.join("\r\n") + "\r\n").toUtf8());

    const QStringList controlsBefore = controlTexts(form);
    const QStringList cellsBefore = tableCells(f.ws());
    const QList<int> curvesBefore = curveCounts(form);
    const std::size_t labelsBefore = form.Board->layout().pieces().labels.size();
    f.ws().DataFolder = "/elsewhere";
    f.waitForTitle();
    const QString titleBefore = form.windowTitle();

    f.openProject(bad);
    QCOMPARE(f.prompts->messages, QStringList{"Invalid data file"});
    QCOMPARE(controlTexts(form), controlsBefore);
    QCOMPARE(tableCells(f.ws()), cellsBefore);
    QCOMPARE(curveCounts(form), curvesBefore);
    QCOMPARE(form.Board->layout().pieces().labels.size(), labelsBefore);
    QCOMPARE(f.ws().DataFolder, std::string("/elsewhere"));
    f.waitForTitle();
    QCOMPARE(form.windowTitle(), titleBefore);
    const QString after = f.path("after.eis");
    f.saveProjectAs(after);
    QCOMPARE(contents(after), contents(good));
}

void ProjectWindowTest::titleShowsUnsavedChanges() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    QCOMPARE(form.windowTitle(), QString("Ferinax"));
    f.openDataFile(measuredFile());
    QTRY_COMPARE(form.windowTitle(), QString("*Ferinax"));
    QVERIFY(form.isModified());

    // The tool buttons "Save Project" and "Open Project" start in DataFolder.
    const QString project = f.path("title.eis");
    f.ws().DataFolder = "/before";
    f.prompts->fileAnswers.push_back(project);
    QTest::mouseClick(form.SpeedButton10, Qt::LeftButton);
    QCOMPARE(f.prompts->dialogFolders.back(), QString("/before"));
    QCOMPARE(f.ws().DataFolder, QFileInfo(project).absolutePath().toStdString());
    f.waitForTitle();
    QCOMPARE(form.windowTitle(), QString("Ferinax"));

    QTest::mouseClick(form.RadioButton3, Qt::LeftButton);
    QTRY_COMPARE(form.windowTitle(), QString("*Ferinax"));
    QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    QTRY_COMPARE(form.windowTitle(), QString("Ferinax"));

    f.placeParallelRC();
    QTRY_COMPARE(form.windowTitle(), QString("*Ferinax"));
    typeIntoCell(f, Result, 1, "0.5");
    f.ws().DataFolder = "/again";
    f.prompts->fileAnswers.push_back(project);
    QTest::mouseClick(form.SpeedButton9, Qt::LeftButton);
    QCOMPARE(f.prompts->dialogFolders.back(), QString("/again"));
    f.waitForTitle();
    QCOMPARE(form.windowTitle(), QString("Ferinax"));
    QCOMPARE(f.ws().circuit.elementCount(), 0);
}

// The title bar's close, the "Exit" item and Ctrl+Q all ask once before unsaved work is lost;
// Cancel keeps the window.
void ProjectWindowTest::closingTheWindowAsksAboutUnsavedChanges() {
    const QString question = "The project has unsaved changes. Quit without saving them?";
    {
        ProjectFixture f;
        TImpForm& form = *f.form;
        f.openDataFile(measuredFile());
        f.waitForTitle();
        QCOMPARE(form.windowTitle(), QString("*Ferinax"));

        f.prompts->confirmAnswers = {false, true};
        QVERIFY(!form.close()); // what the window system's close button sends
        QVERIFY(form.isVisible());
        QCOMPARE(f.prompts->messages, QStringList{question});
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
        QCOMPARE(f.prompts->messages, (QStringList{question, question}));
    }
    {
        ProjectFixture f;
        TImpForm& form = *f.form;
        f.openDataFile(measuredFile());
        f.waitForTitle();
        f.prompts->confirmAnswers = {false};
        chooseFromMenuBar(f, form.File1, "Exit");
        QVERIFY(form.isVisible());
        QCOMPARE(f.prompts->messages, QStringList{question});
    }
    {
        // Nothing to lose: the window closes without a question.
        ProjectFixture f;
        TImpForm& form = *f.form;
        f.waitForTitle();
        QCOMPARE(form.windowTitle(), QString("Ferinax"));
        QVERIFY(form.close());
        QVERIFY(f.prompts->messages.isEmpty());
    }
}

void ProjectWindowTest::ctrlQAsksOnlyWithUnsavedChanges() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    f.openDataFile(measuredFile());
    f.waitForTitle();

    f.prompts->confirmAnswers.push_back(false);
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(f.prompts->messages.size(), 1);
    QVERIFY(form.isVisible());

    f.saveProjectAs(f.path("quit.eis"));
    f.waitForTitle();
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(f.prompts->messages.size(), 1); // no question without changes
    QVERIFY(!form.isVisible());
}

void ProjectWindowTest::shortcutsOfTheMenus() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    const std::pair<QAction*, QKeySequence> keys[] = {
        {form.ImportData1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form.OpenProject1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {form.SaveProject1, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form.OpenHelpFile1, QKeySequence(Qt::Key_F1)},
        {form.FitModel1, QKeySequence(Qt::Key_F9)},
        {form.SimulateModel1, QKeySequence(Qt::Key_F8)},
    };
    for (const auto& [item, key] : keys) QCOMPARE(item->shortcut(), key);

    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    f.prompts->fileAnswers.push_back(f.path("keys.eis"));
    // While the File menu is disabled (as during a fit) its keys do nothing.
    form.File1->menuAction()->setEnabled(false);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QFile::exists(f.path("keys.eis")));
    form.File1->menuAction()->setEnabled(true);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(f.path("keys.eis")));
}

// "PAM" and "LBFG" are names only a project sets: the box shows them and the fit uses them.
void ProjectWindowTest::algorithmNamesOnlyAProjectSets_data() {
    QTest::addColumn<QString>("algorithm");
    QTest::newRow("PAM") << "PAM";
    QTest::newRow("LBFG") << "LBFG";
}

void ProjectWindowTest::algorithmNamesOnlyAProjectSets() {
    QFETCH(QString, algorithm);
    ProjectFixture f;
    f.openDataFile(writeRandlesSpectrum(f.dir, 20));
    assembleByMouse(f, {{-1, "", "R - Resistor"},
                        {0, "Series", "C - Capasitor"},
                        {1, "Parallel", "R - Resistor"}});
    f.typeRandlesLimits();
    const QString saved = f.path("algorithm.eis");
    f.saveProjectAs(saved);
    QStringList lines = fileLines(saved);
    // After the 20 points, the fitted and simulated counts and the circuit code: E1.
    QCOMPARE(lines.at(24), QString("LevMarq"));
    lines[24] = algorithm;
    writeContents(saved, (lines.join("\r\n") + "\r\n").toUtf8());

    ProjectFixture g;
    g.openProject(saved);
    QCOMPARE(g.form->ComboBox2->currentText(), algorithm);
    // Neither keeps to the limits, and a fit that leaves them is no result: give them room.
    for (int row = 1; row <= 3; ++row) {
        typeIntoCell(g, TableColumn::Upper, row, "1000000");
        typeIntoCell(g, TableColumn::Lower, row, "-1000000");
    }
    g.clickFit();
    QCOMPARE(g.prompts->messages, QStringList());
    QCOMPARE(g.form->Series2->pointCount(), 20);
    QVERIFY(g.form->Memo1->toPlainText().startsWith("Statistics of the model:"));
}

// A spectrum chosen in "Open Project" is named for what it is and opened as data on request; a
// broken file named as a project stays a broken project (see above).
void ProjectWindowTest::aSpectrumOpenedAsAProjectIsOfferedAsData() {
    ProjectFixture f;
    TImpForm& form = *f.form;
    const QString question = "This file holds a spectrum, not a project. Open it as a data file?";
    f.openProject(measuredFile());
    QCOMPARE(f.prompts->messages, QStringList{question});
    QCOMPARE(form.Series1->pointCount(), 0); // declined: nothing opened

    f.prompts->confirmAnswers.push_back(true);
    f.openProject(measuredFile());
    QCOMPARE(f.prompts->messages, (QStringList{question, question}));
    QCOMPARE(form.Series1->pointCount(), 66);
    QVERIFY(form.RadioButton4->isChecked());

    // Neither a project nor a spectrum: the project's message.
    const QString neither = f.path("neither.txt");
    writeContents(neither, "not a spectrum\r\n");
    f.openProject(neither);
    QCOMPARE(f.prompts->messages.last(), QString("Invalid data file"));
}

void ProjectWindowTest::commandLineOpensProjectsAndDataFiles() {
    ProjectFixture f;
    f.openDataFile(measuredFile());
    f.placeParallelRC();
    const QString project = f.path("given.eis");
    f.saveProjectAs(project);

    ProjectFixture fromProject;
    fromProject.form->openFromCommandLine(project);
    QCOMPARE(fromProject.prompts->messages, QStringList());
    QCOMPARE(fromProject.ws().circuit.CircuitCode(), f.ws().circuit.CircuitCode());
    QCOMPARE(fromProject.form->Series1->pointCount(), 66);

    ProjectFixture fromData;
    fromData.form->openFromCommandLine(measuredFile());
    QCOMPARE(fromData.prompts->messages, QStringList());
    QCOMPARE(fromData.form->Series1->pointCount(), 66);
    QVERIFY(fromData.form->RadioButton4->isChecked());

    ProjectFixture fromBad;
    const QString bad = f.path("bad.eis");
    writeContents(bad, "no project\r\n");
    fromBad.form->openFromCommandLine(bad);
    QCOMPARE(fromBad.prompts->messages, QStringList{"Invalid data file"});
    QCOMPARE(fromBad.form->Series1->pointCount(), 0);
    fromBad.waitForTitle();
    QCOMPARE(fromBad.form->windowTitle(), QString("Ferinax"));
}

} // namespace ferinax::ui