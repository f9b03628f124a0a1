/*
 * Runs one circuit search at a time on a background thread and returns its progress and outcome as
 * signals on the runner's own thread. The search and stop() share a control object, and the thread
 * counts as running until ended() has joined it.
 */
#include "ui/SuggestRunner.h"

namespace ferinax::ui {

using core::suggest::SuggestControl;
using core::suggest::SuggestOptions;
using core::suggest::SuggestResult;

SuggestRunner::SuggestRunner(QObject* parent) : QObject(parent) {}

SuggestRunner::~SuggestRunner() {
    stop();
    if (m_worker.joinable()) m_worker.join();
}

void SuggestRunner::run(const Spectrum& spectrum, const SuggestOptions& options) {
    if (running()) return;
    // A new control for each search, so a stop requested for the last one cannot end this one.
    m_control = std::make_shared<SuggestControl>();
    // Reports arrive from worker threads, one at a time; the window hears them queued.
    m_control->onCandidateFitted = [this](int fitted, int total) {
        QMetaObject::invokeMethod(
            this, [this, fitted, total] { emit progressed(fitted, total); },
            Qt::QueuedConnection);
    };
    // The spectrum and options are copied, so the caller may change its own during the search.
    m_worker = std::thread([this, spectrum, options, control = m_control] {
        auto result = std::make_shared<Outcome<SuggestResult>>(
            core::suggest::suggestCircuits(spectrum, options, control.get()));
        QMetaObject::invokeMethod(
            this, [this, result] { ended(*result); }, Qt::QueuedConnection);
    });
}

void SuggestRunner::stop() {
    if (running() && m_control) m_control->requestStop();
}

void SuggestRunner::ended(const Outcome<SuggestResult>& result) {
    // Joined first, so a slot on finished() can start the next search.
    m_worker.join();
    emit finished(result);
}

} // namespace ferinax::ui
