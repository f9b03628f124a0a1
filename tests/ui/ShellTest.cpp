/*
 * Checks the main window from outside: which commands can be used at start, the layout, menu
 * captions, help texts, secondary windows, the stored data folder, and the command table in the
 * documentation. Each test builds a fresh FormFixture, triggers actions or sends key and mouse
 * events, and then reads widgets, the workspace or the messages the fixture recorded. For tests
 * with a "_data" partner, Qt Test calls the partner first and then runs the test once per row, so
 * new cases are added as rows. The one thing passed from one fixture to the next is the settings
 * stored on disk, which dataFolderFirstStartAndSavePath relies on.
 */
#include "ShellTest.h"

#include "ui/LinearKKWindow.h"
#include "ui/LogKKWindow.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/MultiplyDialog.h"
#include "ui/OtherPlotsWindow.h"
#include "ui/ResidualsWindow.h"
#include "ui/SubtractionDialog.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTest>
#include <QToolButton>

#include "FormFixture.h"
#include "ui/AboutBox.h"
#include "ui/HelpWindow.h"
#include "ui/CreateReportDialog.h"
#include "ui/HelpBadge.h"

namespace ferinax::ui {

// The names are looked up as actions by startStates, so renaming a control in the form means
// renaming it here too. The flags describe a window into which nothing has been loaded yet.
void ShellTest::startStates_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");
    const std::pair<const char*, bool> rows[] = {
        {"ImportData1", true},
        {"OpenProject1", true},
        {"SaveProject1", true},
        {"SaveSpectrum1", false},
        {"Savefittedspectrum1", false},
        {"Savesimulatedspectrum1", false},
        {"SavePath1", true},
        {"Saveresultstofile1", false},
        {"CreateReport1", false},
        {"Normalizebysurfacearea1", false},
        {"NormalizebyZmax1", false},
        {"Subtraction1", false},
        {"Subtractequivalentcircuit1", false},
        {"FitModel1", false},
        {"SimulateModel1", false},
        {"ClearModel1", false},
        {"Library1", true},
        {"Partialanalysis1", false},
        {"ShowResiduals1", false},
        {"LinearKKCheck1", false},
        {"LogKKCheck1", false},
        {"ImZReZ1", false},
        {"ZFreq1", false},
        {"ThetaFreq1", false},
        {"Other1", false},
        {"Clear1", false},
        {"OpenHelpFile1", true},
        {"About1", true},
        {"EditElement1", false},
        {"ExporttoASCII1", true},
        {"OpenSeries1", true},
        {"SaveSeries1", false},
        {"FitSeries1", false},
        {"StopSeries1", false},
        {"SeriesParameters1", false},
        {"SeriesDrt1", false},
    };
    // Each row is named after its control, so a failure report shows which command has the wrong
    // state. The value types must match the two columns declared above, or Qt Test stops at the
    // row.
    for (const auto& [control, enabled] : rows) QTest::newRow(control) << control << enabled;
}

void ShellTest::startStates() {
    QFETCH(QString, control);
    QFETCH(bool, enabled);
    FormFixture f;
    // The temporary byte array lives until the end of this statement, which is long enough for the
    // lookup but not for keeping the pointer.
    QAction* action = f.action(control.toLatin1().constData());
    // Leaves the test with the control's name in the message when there is no such action; the
    // next line would otherwise dereference null.
    QVERIFY2(action, qPrintable(control));
    QCOMPARE(action->isEnabled(), enabled);
}

void ShellTest::startLayout() {
    FormFixture f;
    TImpForm& form = *f.form;
    QCOMPARE(form.windowTitle(), QString("Ferinax"));
    // The sizes are exact pixels. The height is that of the central widget plus the status bar, so
    // moving space between those two keeps 546, while a change of the sum fails.
    QCOMPARE(form.centralWidget()->width(), 792);
    QCOMPARE(form.centralWidget()->height() + form.statusBar()->height(), 546);
    QCOMPARE(form.minimumSize(), form.maximumSize()); // a fixed border
    QVERIFY(!form.SpeedButton1->isEnabled());
    QVERIFY(!form.SpeedButton12->isEnabled());
    QVERIFY(!form.SpeedButton5->isEnabled());
    // A radio button can be disabled and still hold the choice: RadioButton5 is the selected one
    // of the pair although neither can be clicked yet.
    QVERIFY(!form.RadioButton4->isEnabled());
    QVERIFY(!form.RadioButton5->isEnabled());
    QVERIFY(form.RadioButton5->isChecked());
    // isVisible() is true only when the window itself is shown too, so the check on Label7 also
    // proves that the fixture shows the form. Without it, the check on Label6 would pass for any
    // hidden window.
    QVERIFY(!form.Label6->isVisible());
    QVERIFY(form.Label7->isVisible());
    QCOMPARE(form.SpeedButton5->toolTip(), QString("Simulate Spectrum"));
    QCOMPARE(form.SpeedButton12->toolTip(), QString("Restore Previous Parameter Values"));
    // The spaces around the caption are part of it and are compared as well.
    QCOMPARE(form.PageControl1->tabText(2), QString("     U-element    "));
    QCOMPARE(form.workspace().table.columnCount(), 2);
    QCOMPARE(form.workspace().table.cell(1, 0), std::string("Values"));
    // This label takes up no width at start, which is a different state from being hidden.
    QCOMPARE(form.Label34->width(), 0);
}

// A tool button and the menu item of the same command are one action: they cannot disagree on
// whether the command can be used, and a click runs the handler once.
void ShellTest::toolButtonsShareTheirMenuCommands() {
    FormFixture f;
    TImpForm& form = *f.form;
    const std::pair<QToolButton*, QAction*> shared[] = {
        {form.SpeedButton4, form.ImportData1},   {form.SpeedButton9, form.OpenProject1},
        {form.SpeedButton10, form.SaveProject1}, {form.SpeedButton1, form.FitModel1},
        {form.SpeedButton5, form.SimulateModel1}, {form.SpeedButton2, form.Saveresultstofile1},
        {form.SpeedButton11, form.Library1}};
    for (const auto& [button, action] : shared) {
        // Compares pointers, not texts: a second action with the same caption would fail here.
        QCOMPARE(button->defaultAction(), action);
        QCOMPARE(button->isEnabled(), action->isEnabled());
        QVERIFY(!action->isIconVisibleInMenu()); // the menus look as they did
    }
    // One action carries two texts, the tooltip for the button and the caption for the menu. They
    // have to be set separately, because an action without its own tooltip shows one derived from
    // its caption.
    QCOMPARE(form.SpeedButton5->toolTip(), QString("Simulate Spectrum"));
    QCOMPARE(form.SimulateModel1->text(), QString("Simulate Model"));
    // The hidden "Fit Model" button follows the menu item too.
    QCOMPARE(form.Button3->isEnabled(), form.FitModel1->isEnabled());
}

// A row holds the object name of a menu, its title with any padding spaces, and its items in
// order, where "-" stands for a separator. A command added to one of these menus has to be added
// at the same place in its list.
void ShellTest::menuCaptions_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "File1"
                          << "    File    "
                          << QStringList{"Open Data File",
                                         "Open Project",
                                         "-",
                                         "Save Project",
                                         "Save Spectrum",
                                         "Save Fitted Spectrum",
                                         "Save Simulated Spectrum",
                                         "Save Path",
                                         "-",
                                         "Open Series...",
                                         "Save Series",
                                         "-",
                                         "Add Results To File",
                                         "-",
                                         "Create Report",
                                         "Save Fit Result (JSON)...",
                                         "-",
                                         "Exit"};
    QTest::newRow("Edit") << "Modify1"
                          << "Edit"
                          << QStringList{"Undo",
                                         "Redo",
                                         "-",
                                         "Multiply by Constant",
                                         "Normalise by |Z| max",
                                         "-",
                                         "Subtract Element",
                                         "Subtract Equivalent Circuit"};
    QTest::newRow("Model")
        << "Model1"
        << "   Model   "
        << QStringList{"Fit Model",
                       "Fit from Many Starts...",
                       "Fit Series",
                       "Stop Series",
                       "Simulate Model",
                       "Clear Model",
                       "-",
                       "Library of Models",
                       "Suggest Circuit...",
                       "Enter Circuit as Text...",
                       "Copy Circuit as Text",
                       "-",
                       "Open Model File...",
                       "Save Model File..."};
    QTest::newRow("Analysis") << "Analisis1"
                              << "  Analysis  "
                              << QStringList{"Fragmentary Analysis",
                                             "-",
                                             "Show Residuals",
                                             "Fit Details",
                                             "-",
                                             "Linear KK Check",
                                             "Linear KK (automatic)",
                                             "Log-KK Check",
                                             "Z-HIT...",
                                             "-",
                                             "Distribution of Relaxation Times...",
                                             "-",
                                             "Parameters over the Series",
                                             "DRT over the Series"};
    QTest::newRow("Graph")
        << "Graph1"
        << "   Graph   "
        << QStringList{"-ImZ  vs  ReZ", "| Z |  vs  Freq", "Theta  vs  Freq", "Other...", "-",
                       "Clear Graph"};
    QTest::newRow("Help") << "Help1"
                          << "   Help   "
                          << QStringList{"Ferinax User Guide", "-", "About..."};
    // Two popup menus offer the same element kinds, so one list serves both rows and they cannot
    // drift apart here.
    const QStringList kinds = {"C - Capasitor",        "R - Resistor",  "W - Warburg",
                               "CPE - Constant Phase", "L - Inductor",  "Ws - Warburg Short",
                               "Wo - Warburg Open",    "G - Gerischer", "U - User Defined"};
    // The popup menus opened over the board have no title, hence the empty string.
    QTest::newRow("board elements") << "PopupMenu2"
                                    << "" << kinds;
    QTest::newRow("board replacements") << "PopupMenu5"
                                        << "" << kinds;
    QTest::newRow("board element actions")
        << "PopupMenu1"
        << "" << QStringList{"Series", "Parallel", "Edit Element", "-", "Clear Model"};
    QTest::newRow("board") << "PopupMenu3"
                           << "" << QStringList{"Copy To Clipboard", "-", "Maximize", "Minimize"};
}

void ShellTest::menuCaptions() {
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    FormFixture f;
    auto* m = f.form->findChild<QMenu*>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), title);
    QStringList captions;
    // Separators are recognised by isSeparator() and not by an empty text, so an action that lost
    // its caption shows up as "" and not as "-". Hidden actions are listed by actions() as well
    // and therefore count.
    for (QAction* a : m->actions()) captions << (a->isSeparator() ? QString("-") : a->text());
    // Comparing whole lists catches a wrong order, an extra item and a doubled separator, not just
    // a changed caption.
    QCOMPARE(captions, items);
}

void ShellTest::dataFolderFirstStartAndSavePath() {
    // Removing the settings file makes the next form behave as on a first start. Otherwise a
    // folder stored by an earlier run would be read back and the comparison with the current
    // directory would fail.
    QFile::remove(QDir(m_settingsFolder).filePath("Tarnovel.conf"));
    {
        // The inner block destroys this form before the second one is built, so the two stand for
        // two consecutive runs of the program.
        FormFixture f;
        QCOMPARE(QString::fromStdString(f.ws().DataFolder), QDir::currentPath());
        // Reads the settings independently of the form, under the same name as the file removed
        // above. It shows that the default folder is written at start, before "Save Path" is used.
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Tarnovel");
        QCOMPARE(stored.value("path").toString(), QDir::currentPath());

        f.form->SavePath1->trigger();
        QCOMPARE(f.prompts->messages.last(), "New path is " + QDir::currentPath());

        // The folder is changed in the workspace only; triggering the command is what has to store
        // it. A folder different from the current directory is needed, since the default would
        // give the same result without any saving.
        f.ws().DataFolder = m_settingsFolder.toStdString();
        f.form->SavePath1->trigger();
        QCOMPARE(f.prompts->messages.last(), "New path is " + m_settingsFolder);
    }
    // The second form must start with the stored folder and not fall back to the current
    // directory.
    FormFixture next;
    QCOMPARE(QString::fromStdString(next.ws().DataFolder), m_settingsFolder);
}

// The number of lines with the first and last line pins down the extent of each text without
// repeating it whole. An edit inside the text passes as long as the line count stays the same.
void ShellTest::shortHelp_data() {
    QTest::addColumn<QString>("badge");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("table") << "Panel5" << 15
                           << "\"CIRCUIT PARAMETERS. CONSTRAINTS AND RESULTS\" table is "
                           << "UP - parameters of the User Defined element";
    QTest::newRow("board") << "Panel7" << 13
                           << "EQUIVALENT CIRCUIT panel is for assembling of equivalent"
                           << "See online Help for more information.";
    QTest::newRow("plot") << "Panel9" << 6
                          << "IMPEDANCE SPECTRA panel is for plotting experimental, fitted"
                          << "See online Help for more information.";
    QTest::newRow("settings") << "Panel10" << 5
                              << "FITTING, SIMULATION AND USER-DEFINED ELEMENT SETTINGS"
                              << "a user-defined element.";
}

void ShellTest::shortHelp() {
    QFETCH(QString, badge);
    QFETCH(int, lines);
    QFETCH(QString, first);
    QFETCH(QString, last);
    FormFixture f;
    auto* panel = f.form->findChild<HelpBadge*>(badge);
    QVERIFY(panel);
    // Both the label and the panel around it must react. The point (1, 1) lies in the corner of
    // the panel, so the second click reaches the panel itself.
    QTest::mouseClick(panel->label(), Qt::LeftButton);          // the "?" label
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(1, 1)); // the panel around it
    // Exactly two messages for two clicks: if the click on the label were also handled by its
    // parent panel, there would be three.
    QCOMPARE(f.prompts->messages.size(), 2);
    QCOMPARE(f.prompts->messages[0], f.prompts->messages[1]);
    // The lines are separated by "\r\n". A text using a bare "\n" would give too few parts, and a
    // line end after the last line would add an empty one, so either fails the count.
    const QStringList text = f.prompts->messages[0].split("\r\n");
    QCOMPARE(text.size(), lines);
    QCOMPARE(text.first(), first);
    QCOMPARE(text.last(), last);
}

namespace {

// Gives null until the guide has been opened, because it is found as a child of the form; callers
// check the result before using it.
HelpWindow* guideWindow(const FormFixture& f) {
    return f.form->findChild<HelpWindow*>("HelpWindow");
}

// The title comes from the loaded page's document, so it tells which chapter is shown,
// independently of the window caption.
QString pageTitle(const HelpWindow* guide) {
    return guide->browser()->documentTitle();
}

} // namespace

// F1 and "Ferinax User Guide" open the guide built with the program, at the chapter of the part
// of the window that has the focus.
void ShellTest::f1OpensTheGuideAtThePartWithTheFocus() {
    FormFixture f;
    QVERIFY(!guideFolder().isEmpty());
    QCOMPARE(f.form->OpenHelpFile1->text(), QString("Ferinax User Guide"));
    // Keyboard shortcuts are matched against the active window, so the key press has to wait for
    // activation or F1 might do nothing.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    HelpWindow* guide = guideWindow(f);
    QVERIFY(guide && guide->isVisible());
    QCOMPARE(pageTitle(guide), QString("Ferinax User Guide"));

    // The guide may have become the active window when it opened. The main window has to be active
    // again before its focus and its F1 shortcut count.
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.form->ScrollBox1->setFocus();
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    QCOMPARE(pageTitle(guide), QString("Building a circuit"));
    // Here the menu command is triggered instead of the key, which shows that both ways choose the
    // chapter by the focused widget.
    f.form->StringGrid1->setFocus();
    f.form->OpenHelpFile1->trigger();
    QCOMPARE(pageTitle(guide), QString("Fitting and judging a fit"));
    QCOMPARE(guideWindow(f), guide); // one window, reused
    QCOMPARE(f.prompts->addresses, QList<QUrl>()); // no web address is opened
}

void ShellTest::guideWindowGoesBackForwardAndSearches() {
    FormFixture f;
    // Starts on a chapter other than the contents page, so that going to the contents is a real
    // change of page that Back can undo.
    f.form->StringGrid1->setFocus();
    f.form->OpenHelpFile1->trigger();
    HelpWindow* guide = guideWindow(f);
    QVERIFY(guide);
    auto* back = guide->findChild<QToolButton*>("HelpBack");
    auto* forward = guide->findChild<QToolButton*>("HelpForward");
    auto* contents = guide->findChild<QToolButton*>("HelpContents");
    auto* search = guide->findChild<QLineEdit*>("HelpSearch");
    QVERIFY(back && forward && contents && search);
    // The page the guide opens with must not count as a step to go back to.
    QVERIFY(!back->isEnabled());

    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(pageTitle(guide), QString("Ferinax User Guide"));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(pageTitle(guide), QString("Fitting and judging a fit"));
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(pageTitle(guide), QString("Ferinax User Guide"));

    // The search finds a word on the page, again and again from the top; a word that is not
    // there is said to be missing.
    QTest::keyClicks(search, "Kramers");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(guide->browser()->textCursor().selectedText(), QString("Kramers"));
    // The end of the first match serves as the mark for detecting that the search has come round.
    const int first = guide->browser()->textCursor().position();
    // Each Return moves to the next match. With three matches, for example, the first two presses
    // reach the second and third and the third press wraps to the first, which ends the loop. A
    // single match ends it at once. The limit of 50 keeps a search that never returns from hanging
    // the test.
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(guide->browser()->textCursor().selectedText(), QString("Kramers"));
        if (guide->browser()->textCursor().position() == first) break;
    }
    // Fails if the loop used up its presses without coming back to the first match, so the page
    // may hold at most 50 matches.
    QCOMPARE(guide->browser()->textCursor().position(), first); // round again from the top
    auto* status = guide->findChild<QLabel*>("HelpStatus");
    // The status stays empty while matches are found, wrapping round included; this also shows
    // that the text checked below comes from the failed search.
    QVERIFY(status && status->text().isEmpty());
    // keyClicks types into the existing text, so without clearing, the new word would be appended
    // to the old one.
    search->clear();
    QTest::keyClicks(search, "qqzzxq");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(status->text(), QString("Not found"));
}

void ShellTest::secondaryWindowsStartHidden() {
    FormFixture f;
    const SecondaryWindows& w = f.form->windows();
    // The windows exist as soon as the form does and are merely hidden, so their pointers can be
    // checked before any command has opened them.
    const std::pair<QWidget*, const char*> windows[] = {
        {w.TCreateReport, "Create Report"},
        {static_cast<QWidget*>(w.Residuals), "Residuals"},
        {static_cast<QWidget*>(w.ModelLibrary), "Library of Models"},
        {static_cast<QWidget*>(w.LogKK), "Log-KK"},
        {static_cast<QWidget*>(w.AboutBox), "About"},
        {static_cast<QWidget*>(w.LinearKK), "Linear KK"},
        {static_cast<QWidget*>(w.OtherPlots), "Impedance Plots"},
        {static_cast<QWidget*>(w.TOKBottomDlg), "Normalize by surface area"},
        {static_cast<QWidget*>(w.Tsubtraction), "Subtract element"}};
    for (const auto& [window, caption] : windows) {
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QString(caption));
    }
    // The command is disabled at start, and trigger() does nothing on a disabled action, so it is
    // enabled by hand instead of loading data first.
    f.form->CreateReport1->setEnabled(true);
    f.form->CreateReport1->trigger();
    QVERIFY(w.TCreateReport->isVisible());
}

// docs/ARCHITECTURE.md names, for every command of the main menus, its caption, the file of its
// window side, its handler and the core function it calls: each row must hold, and no command of
// those menus may be missing.
void ShellTest::architectureTableIsTrue() {
    // The source folder is fixed at build time, so the source tree has to be present where the
    // test runs.
    const QString root = FERINAX_SOURCE_DIR;
    QFile doc(root + "/docs/ARCHITECTURE.md");
    QVERIFY(doc.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(doc.readAll());
    const qsizetype begin = text.indexOf("<!-- commands -->");
    const qsizetype end = text.indexOf("<!-- /commands -->");
    // Requiring end to be greater than begin also covers a closing marker that is not found, since
    // indexOf then gives -1.
    QVERIFY(begin >= 0 && end > begin);

    FormFixture f;
    // Collects the controls seen in the table; the last loop uses it to check the opposite
    // direction, from the menus to the document.
    QSet<QString> documented;
    const QStringList lines = text.mid(begin, end - begin).split('\n');
    for (const QString& line : lines) {
        // A command row begins with a quoted control name. The heading, the rule below it and any
        // text between the markers do not, and are passed over.
        if (!line.startsWith("| `")) continue;
        // Cells split at the bars that are not escaped.
        QStringList cells;
        QString cell;
        // Starts after the leading bar, so no empty first cell appears. A cell is stored only when
        // its closing bar is reached: "| `A` | x \| y |" gives "`A`" and "x | y", while text after
        // the last bar is dropped. Captions such as "| Z |  vs  Freq" need the escaped form.
        for (qsizetype i = 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
                cell += '|';
                ++i;
            } else if (line[i] == '|') {
                cells << cell.trimmed();
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        // Must come before the cells are used by index. An unescaped bar in a caption gives too
        // many cells and a row without its closing bar too few.
        QCOMPARE(cells.size(), 5);
        // Takes its argument by value because remove() changes the string in place; the cell in
        // the list keeps its backquotes.
        auto unquote = [](QString c) { return c.remove('`'); };
        // The caption is used as written, only trimmed at the ends, so double spaces inside it
        // must appear in the document too.
        const QString control = unquote(cells[0]), caption = cells[1], file = unquote(cells[2]),
                      handler = unquote(cells[3]), core = unquote(cells[4]);
        documented << control;

        QAction* action = f.action(control.toUtf8().constData());
        QVERIFY2(action, qPrintable(control));
        QCOMPARE(action->text(), caption);
        QFile source(root + "/" + file);
        QVERIFY2(source.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file));
        const QString code = QString::fromUtf8(source.readAll());
        // The word boundaries keep a name from matching inside a longer one. The search covers the
        // plain text of the file, and the name goes into the pattern unescaped, so the cell must
        // hold a bare identifier.
        QVERIFY2(code.contains(QRegularExpression("\\b" + handler + "\\b")),
                 qPrintable(handler + " in " + file));
        // A dash in the last column marks a command for which no core function is named.
        if (core != "—") {
            // The prefix of six characters is cut off, so "core::fit" is searched as "fit" and
            // calls written without the namespace are found as well.
            const QString name = core.startsWith("core::") ? core.mid(6) : core;
            QVERIFY2(code.contains(QRegularExpression("\\b" + name + "\\b")),
                     qPrintable(core + " in " + file));
        }
    }
    // Other1 is a submenu and is listed by itself, because the loop does not descend into
    // submenus.
    for (const char* menu : {"File1", "Modify1", "Model1", "Analisis1", "Graph1", "Other1"}) {
        for (QAction* item : f.form->findChild<QMenu*>(menu)->actions()) {
            // The entry that opens a submenu is not a command and needs no row in the table.
            if (item->isSeparator() || item->menu()) continue;
            QVERIFY2(documented.contains(item->objectName()), qPrintable(item->objectName()));
        }
    }
}

} // namespace ferinax::ui
