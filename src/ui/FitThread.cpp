#include "ui/FitThread.h"

#include <QProgressBar>
#include <QThread>
#include <memory>

#include "ui/Prompts.h"

namespace ferinax::ui {

FitThread::FitThread(QProgressBar* progress, Prompts& prompts, QObject* parent)
    : QObject(parent), m_progress(progress), m_prompts(prompts) {}

FitThread::~FitThread() {
    abandon();
}

bool FitThread::start(std::function<void()> work, std::function<void()> ended) {
    if (running()) return false;
    m_ended = std::move(ended);
    m_abandoned = false;
    m_lastProgress = -1;
    m_worker = std::thread([this, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(this, &FitThread::handBack, Qt::QueuedConnection);
    });
    return true;
}

void FitThread::handBack() {
    if (!m_worker.joinable()) return; // abandoned meanwhile
    m_worker.join();
    auto ended = std::move(m_ended);
    m_ended = nullptr;
    if (ended) ended();
}

void FitThread::abandon() {
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_messageClosed.notify_all();
    if (m_worker.joinable()) m_worker.join();
    m_ended = nullptr;
}

void FitThread::setProgress(int position) {
    // A minimiser may report every iteration: only a new position goes to the window's thread,
    // which a flood of equal ones would keep from its timers and paints.
    if (m_lastProgress.exchange(position) == position) return;
    // Queued from the fit's thread, in order: the last position arrives before the fit's end.
    QMetaObject::invokeMethod(
        m_progress, [bar = m_progress, position] { bar->setValue(position); },
        Qt::AutoConnection);
}

void FitThread::showMessage(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (QThread::currentThread() == thread()) return m_prompts.message(shown);

    // The fit waits, as it would behind a modal message box, until the window's thread has
    // shown the message and the user has closed it.
    std::unique_lock lock(m_mutex);
    auto closed = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        this,
        [this, shown, closed] {
            m_prompts.message(shown);
            std::lock_guard done(m_mutex);
            *closed = true;
            m_messageClosed.notify_all();
        },
        Qt::QueuedConnection);
    m_messageClosed.wait(lock, [&] { return *closed || m_abandoned; });
}

} // namespace ferinax::ui
