#include "monkey/MonkeySession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "TestPaths.h"
#include "core/ProjectCommands.h"
#include "data/ProjectFile.h"
#include "monkey/MonkeyChecks.h"
#include "ui/ImpForm.h"
#include "ui/SecondaryWindows.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui::monkey {

namespace {

QStringList filesIn(const QString& folder, const QStringList& patterns) {
    QStringList paths;
    for (const QString& name : QDir(folder).entryList(patterns, QDir::Files, QDir::Name))
        paths << QDir(folder).filePath(name);
    return paths;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray firstHalfOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    return all.left(all.size() / 2);
}

// What the prompts were asked during an action, for the report.
QString promptSummary(const PromptLog& log) {
    QString summary;
    for (const QString& path : log.openedFiles) summary += " [opened " + QFileInfo(path).fileName() + "]";
    for (const QString& path : log.savedFiles) summary += " [saved " + QFileInfo(path).fileName() + "]";
    for (const QString& text : log.messages) summary += " [said " + text.left(80).simplified() + "]";
    return summary;
}

// The spectra's sizes and the fragment, which a project keeps in a few lines of its own.
QString fragmentState(const core::Workspace& ws) {
    return QString("measured %1, fitted %2, fragment %3 (%4..%5), last fit's bounds %6..%7")
        .arg(ws.ExperimentalSpectrum.size())
        .arg(ws.FittedSpectrum.size())
        .arg(ws.fragmentMode ? "on" : "off")
        .arg(ws.fragment.lower)
        .arg(ws.fragment.upper)
        .arg(ws.FitFragmentBounds.first)
        .arg(ws.FitFragmentBounds.second);
}

bool chance(std::mt19937_64& random, double p) {
    return std::uniform_real_distribution<double>(0, 1)(random) < p;
}

} // namespace

MonkeySession::MonkeySession(SessionOptions options)
    : m_options(options), m_trace(qEnvironmentVariableIntValue("FERINAX_MONKEY_TRACE") != 0) {
    auto prompts = std::make_unique<MonkeyPrompts>(makeFilePool());
    m_prompts = prompts.get();
    m_window = std::make_unique<TImpForm>(std::move(prompts), '.');
    m_window->setSecondaryWindows(createSecondaryWindows(m_window.get(), m_window->prompts()));
    m_window->show();
    m_window->activateWindow();
    // Key presses go to the focused control of the active window.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_window.get());
    m_savedText = projectTextOf(*m_window);
    // A dialog run modally blocks the action that opened it until someone answers it.
    m_modalWatch.setInterval(20);
    QObject::connect(&m_modalWatch, &QTimer::timeout, [this] { answerModalDialog(); });
    m_modalWatch.start();
}

MonkeySession::~MonkeySession() {
    m_modalWatch.stop();
    // Secondary windows are the main window's children; a closed window leaves nothing behind.
    m_window.reset();
}

FilePool MonkeySession::makeFilePool() {
    const QString data = FERINAX_TEST_DATA_DIR;
    const QString examples = QStringLiteral(FERINAX_SOURCE_DIR "/examples");
    const QString bad = m_folder.filePath("bad");
    QDir().mkpath(bad);
    const QString measured = data + "/impedancepy_exampleData_66pt.txt";
    writeFile(bad + "/empty.txt", {});
    writeFile(bad + "/half.txt", firstHalfOf(measured));
    writeFile(bad + "/letters.txt", "Frequency Re Im\nabc def ghi\n");
    static const char junk[] = "\x00\xff\x13\x37\x00\x01 1e999 nan";
    writeFile(bad + "/junk.dat", QByteArray(junk, sizeof junk - 1));
    writeFile(bad + "/empty.eis", {});
    writeFile(bad + "/half.eis", firstHalfOf(examples + "/battery-57pt-fitted.eis"));
    writeFile(bad + "/bad.json", "{\"Name\": \"R0-p(R1,\", \"Initial Guess\": [1]}");

    FilePool pool;
    pool.data = filesIn(data, {"*.txt"}) + filesIn(data + "/instruments", {"example*"}) +
                filesIn(bad, {"*.txt", "*.dat"});
    // Not the project of tests/data/files/regressions: it holds "Nan" and "+Inf", which the
    // project format can carry, and the sessions check that the window never makes such values.
    pool.projects = filesIn(examples, {"*.eis"}) + filesIn(bad, {"*.eis"});
    pool.models = filesIn(data, {"*.json"}) + filesIn(bad, {"*.json"});
    pool.saveFolder = m_folder.path();
    return pool;
}

std::optional<QString> MonkeySession::run(const std::vector<MonkeyAction>& actions) {
    // A window still shown from an earlier session would be checked, and blamed, in this one.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != m_window.get() && top->isVisible())
            return "a window of an earlier session is still open: " + top->objectName() + " (" +
                   top->metaObject()->className() + ")";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const MonkeyAction& action = actions[i];
        std::mt19937_64 random(action.seed);
        m_modalRandom.seed(action.seed ^ 0x9e3779b97f4a7c15ULL);
        m_prompts->startAction(action.seed + 1);
        if (m_trace) qInfo("%zu: %s", i + 1, qPrintable(action.text()));
        m_done << action.text() + "  # " + perform(action, *m_window, random);
        QStringList faults = afterAction();
        m_done.last() += promptSummary(m_prompts->log);
        faults << finishFit(random);
        if (faults.isEmpty() && (i + 1) % m_options.roundTripEvery == 0) faults << roundTripFaults();
        if (!faults.isEmpty())
            return QString("After action %1 of %2:\n  %3\nActions:\n%4")
                .arg(i + 1)
                .arg(actions.size())
                .arg(faults.join("\n  "), m_done.join('\n'));
    }
    return std::nullopt;
}

QStringList MonkeySession::finishFit(std::mt19937_64& random) {
    FitController& fit = m_window->fitting();
    if (!fit.fitActive()) return {};
    const auto stop = [this] {
        if (m_window->StopButton->isVisible() && m_window->StopButton->isEnabled())
            QTest::mouseClick(m_window->StopButton, Qt::LeftButton);
    };
    // Some fits are stopped at a random moment; the others may run their course.
    if (chance(random, 0.35)) {
        QTest::qWait(static_cast<int>(random() % 400));
        stop();
    }
    if (!waitUntil([&fit] { return !fit.fitActive(); }, 20000)) {
        stop();
        if (!waitUntil([&fit] { return !fit.fitActive(); }, 60000))
            return {"a fit did not end after Stop"};
    }
    m_done.last() += " (fit ended)";
    return afterAction();
}

QStringList MonkeySession::afterAction() {
    closeMenus();
    // Queued work runs as it would before the user's next click, including work that queues
    // more: a quick fit's end, handed back from its thread, asks for the unsaved-mark check.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!m_window->isVisible()) return {"the main window has gone"};
    rememberSavedProject();
    QStringList faults;
    faults << stateFaults(*m_window) << layoutFaults(*m_window) << numberFaults(*m_window);
    if (!m_window->fitting().fitActive()) faults << titleFaults();
    return faults;
}

void MonkeySession::closeMenus() {
    for (int i = 0; i < 5; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        QTest::keyClick(popup, Qt::Key_Escape);
    }
}

// A modal dialog gets what a user gives one: a few texts typed into its boxes, then a button.
void MonkeySession::answerModalDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (m_answering || !dialog || !dialog->isVisible()) return;
    m_answering = true;
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (box->isVisible() && box->isEnabled()) boxes.append(box);
    if (!boxes.isEmpty() && chance(m_modalRandom, 0.6)) {
        QLineEdit* box = boxes.at(static_cast<int>(m_modalRandom() % boxes.size()));
        const QString text = typedText(m_modalRandom);
        if (m_trace)
            qInfo("   typed '%s' into %s", qPrintable(text), qPrintable(box->objectName()));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    QList<QPushButton*> buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled()) buttons.append(button);
    if (buttons.isEmpty() || chance(m_modalRandom, 0.1))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(buttons.at(static_cast<int>(m_modalRandom() % buttons.size())),
                          Qt::LeftButton);
    m_answering = false;
}

// What the unsaved mark compares with: a project saved or opened by this action, when the file
// holds what the window holds (an analysis window that follows the spectrum may have had its say
// meanwhile), and any project opened without a message.
void MonkeySession::rememberSavedProject() {
    const PromptLog& log = m_prompts->log;
    const std::string now = projectTextOf(*m_window);
    for (const QString& saved : log.savedFiles) {
        QFile file(saved);
        if (saved.endsWith(".eis") && file.open(QIODevice::ReadOnly) &&
            file.readAll().toStdString() == now)
            m_savedText = now;
    }
    for (const QString& opened : log.openedProjects) {
        const auto project = core::readProjectFile(opened.toStdString());
        if (project && projectText(*project) == now) m_savedText = now;
    }
    if (log.messages.isEmpty() && log.confirmations == 0 && !log.openedProjects.isEmpty())
        m_savedText = now;
}

QStringList MonkeySession::titleFaults() {
    const bool unsaved = projectTextOf(*m_window) != m_savedText;
    const bool marked = m_window->windowTitle().startsWith('*');
    if (unsaved == marked) return {};
    return {QString("the title '%1' %2 the unsaved mark, the project %3 unsaved changes")
                .arg(m_window->windowTitle(), marked ? "shows" : "lacks",
                     unsaved ? "has" : "has no")};
}

bool MonkeySession::chooseFileMenuItem(QAction* item) {
    QMenuBar* bar = m_window->menuBar();
    QMenu* menu = m_window->File1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!waitUntil([menu] { return menu->isVisible(); }, 2000)) return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return waitUntil([menu] { return !menu->isVisible(); }, 2000);
}

// Saving the project and opening it again changes nothing that the project records.
QStringList MonkeySession::roundTripFaults() {
    TImpForm& w = *m_window;
    if (!w.SaveProject1->isEnabled() || !w.File1->menuAction()->isEnabled()) return {};
    const QString before = fragmentState(w.workspace());
    const QString path = m_folder.filePath("round-trip.eis");
    m_prompts->startAction(0);
    m_prompts->forcedFiles.push_back(path);
    if (!chooseFileMenuItem(w.SaveProject1)) return {"the File menu did not save"};
    const std::string saved = projectTextOf(w);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().toStdString() != saved)
        return {"the project was not saved: " + m_prompts->log.messages.join(" / ")};
    m_savedText = saved;
    QStringList faults = titleFaults();
    // An analysis window that follows the spectrum may have its say while the project opens;
    // what counts is what the window holds afterwards.
    m_prompts->startAction(0);
    m_prompts->forcedFiles.push_back(path);
    if (!chooseFileMenuItem(w.OpenProject1)) return {"the File menu did not open"};
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const std::string opened = projectTextOf(w);
    if (opened != saved)
        faults << QString("the project opened again differs from the one saved (%1; after: %2):\n"
                          "--- saved\n%3\n--- opened\n%4")
                      .arg(before, fragmentState(w.workspace()), QString::fromStdString(saved),
                           QString::fromStdString(opened));
    m_savedText = opened;
    faults << titleFaults() << stateFaults(w) << layoutFaults(w);
    m_done << "# project saved and opened again";
    return faults;
}

std::vector<MonkeyAction> randomActions(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<MonkeyAction> actions;
    for (int i = 0; i < count; ++i) actions.push_back(randomAction(random));
    return actions;
}

std::vector<MonkeyAction> shrink(std::vector<MonkeyAction> failing, SessionOptions options) {
    // A shorter list counts only when it ends in the same fault, not in some other one.
    const auto faultOf = [&options](const std::vector<MonkeyAction>& actions) -> QString {
        const std::optional<QString> report = MonkeySession(options).run(actions);
        return report ? report->section('\n', 1, 1) : QString();
    };
    const QString fault = faultOf(failing);
    const auto fails = [&](const std::vector<MonkeyAction>& actions) {
        return !fault.isEmpty() && faultOf(actions) == fault;
    };
    for (std::size_t chunk = failing.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < failing.size();) {
            std::vector<MonkeyAction> candidate = failing;
            const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(start);
            candidate.erase(from, from + static_cast<std::ptrdiff_t>(
                                             std::min(chunk, failing.size() - start)));
            if (!candidate.empty() && fails(candidate))
                failing = std::move(candidate);
            else
                start += chunk;
        }
    }
    return failing;
}

} // namespace ferinax::ui::monkey
