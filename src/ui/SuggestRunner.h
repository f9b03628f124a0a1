#pragma once
// Runs the circuit search off the window's thread, one search at a time, on a copy of the
// spectrum. Progress and the end come back queued to the runner's thread; Stop ends the search
// early and its result keeps the candidates fitted so far.

#include <QObject>
#include <memory>
#include <thread>

#include "core/suggest/CircuitSearch.h"

namespace ferinax::ui {

class SuggestRunner final : public QObject {
    Q_OBJECT
  public:
    explicit SuggestRunner(QObject* parent = nullptr);
    // Stops a running search and waits for it.
    ~SuggestRunner() override;

    // Does nothing while a search runs.
    void run(const Spectrum& spectrum, const core::suggest::SuggestOptions& options);
    void stop();
    bool running() const { return m_worker.joinable(); }

  signals:
    void progressed(int fitted, int total);
    // The ranked candidates (stopped or not) or why the search was refused.
    void finished(const Outcome<core::suggest::SuggestResult>& result);

  private:
    void ended(const Outcome<core::suggest::SuggestResult>& result);

    std::thread m_worker;
    // Replaced for every search; the worker holds it until it has ended.
    std::shared_ptr<core::suggest::SuggestControl> m_control;
};

} // namespace ferinax::ui
