#pragma once
// One random session: a fresh main window in a folder of its own, the actions performed one
// after the other, and after each the checks of MonkeyChecks, the title's unsaved mark and,
// every few actions, a project saved and opened again. A session stops at its first fault and
// reports the actions that led there.

#include <QAction>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "monkey/MonkeyActions.h"
#include "monkey/MonkeyPrompts.h"

namespace ferinax::ui {
class TImpForm;
}

namespace ferinax::ui::monkey {

struct SessionOptions {
    int roundTripEvery = 10; // actions between two save-and-open checks
};

class MonkeySession {
  public:
    explicit MonkeySession(SessionOptions options = {});
    ~MonkeySession();

    // Performs the actions; the report of the first fault, or nothing when all went well.
    std::optional<QString> run(const std::vector<MonkeyAction>& actions);
    // What the session did, one line per action with the prompts' part in it.
    const QStringList& log() const { return m_done; }

  private:
    FilePool makeFilePool();
    QStringList afterAction();
    void closeMenus();
    QStringList finishFit(std::mt19937_64& random);
    void answerModalDialog();
    void rememberSavedProject();
    QStringList titleFaults();
    QStringList roundTripFaults();
    bool chooseFileMenuItem(QAction* item);

    SessionOptions m_options;
    bool m_trace; // each action named as it starts (FERINAX_MONKEY_TRACE=1), for a session that hangs
    QTemporaryDir m_folder;
    MonkeyPrompts* m_prompts = nullptr;
    std::unique_ptr<TImpForm> m_window;
    QTimer m_modalWatch;
    std::mt19937_64 m_modalRandom;
    bool m_answering = false;
    // The project text when the project was last saved or opened: the title shows the unsaved
    // mark exactly when the window's text differs from it.
    std::string m_savedText;
    QStringList m_done; // what each action did, for the report
};

// The actions a seed gives.
std::vector<MonkeyAction> randomActions(std::uint64_t seed, int count);

// A shorter list that still fails, found by dropping ever smaller runs of actions (each try is
// a fresh session); the list itself when nothing can be dropped.
std::vector<MonkeyAction> shrink(std::vector<MonkeyAction> failing, SessionOptions options = {});

} // namespace ferinax::ui::monkey
