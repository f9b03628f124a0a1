#pragma once
// Runs one fit at a time off the window's thread and is the running fit's side of the window:
// progress reaches the progress bar through queued calls, a message is shown by the window's
// thread while the fit waits for it to be closed, and the fit's end is handed back to the
// window's thread. No call pumps the window's events.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "fit/FitCallbacks.h"

class QProgressBar;

namespace ferinax::ui {

class Prompts;

class FitThread final : public QObject, public FitCallbacks {
    Q_OBJECT
  public:
    FitThread(QProgressBar* progress, Prompts& prompts, QObject* parent = nullptr);
    // Waits for a running fit: whoever owns the fit asks it to stop first.
    ~FitThread() override;

    // A fit runs or has run and its end is not yet handed back.
    bool running() const { return m_worker.joinable(); }
    // `work` runs on a thread of its own; `ended` on this object's thread once it has returned.
    // Refused (false) while a fit runs.
    bool start(std::function<void()> work, std::function<void()> ended);
    // Blocks until the thread has ended, giving up a message it waits to have shown; its end is
    // not handed back. For a window that is going.
    void abandon();

    // FitCallbacks: from the fit's thread, or from this object's thread before a fit starts.
    void setProgress(int position) override;
    void checkpoint() override {
        if (checkpointHook) checkpointHook();
    }

    // Runs on the fit's thread at every checkpoint of the minimiser: a test holds the fit there
    // to act at an exact iteration, as a user's Stop would land between two of them.
    std::function<void()> checkpointHook;
    void showMessage(const std::string& text) override;

  private:
    void handBack();

    QProgressBar* m_progress;
    Prompts& m_prompts;
    std::thread m_worker;
    std::function<void()> m_ended;
    std::mutex m_mutex;
    std::condition_variable m_messageClosed;
    bool m_abandoned = false;
    std::atomic<int> m_lastProgress = -1;
};

} // namespace ferinax::ui
