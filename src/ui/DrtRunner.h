#pragma once
// Runs the distribution of relaxation times off the window's thread, one run at a time. A run
// asked for while another runs stops that one and starts once it has ended, so the last
// settings chosen always give the result shown. Progress and the end come back queued to the
// runner's thread.

#include <QObject>
#include <atomic>
#include <optional>
#include <thread>

#include "analysis/drt/DrtAnalysis.h"

namespace ferinax::ui {

class DrtRunner final : public QObject, private drt::DrtWatch {
    Q_OBJECT
  public:
    explicit DrtRunner(QObject* parent = nullptr);
    // Stops a running analysis and waits for it.
    ~DrtRunner() override;

    void run(const Spectrum& spectrum, const drt::DrtSettings& settings);
    // Stops the running analysis and forgets a waiting one; `stopped` follows once the running
    // one has ended (nothing follows when none was running).
    void stop();
    bool running() const { return m_worker.joinable(); }

  signals:
    void progressed(int percent);
    // The analysis or why it was refused; not sent for a run that was stopped.
    void finished(const Outcome<drt::DrtAnalysis>& result);
    void stopped();

  private:
    struct Request {
        Spectrum spectrum;
        drt::DrtSettings settings;
    };
    void start(Request request);
    void ended(const Outcome<drt::DrtAnalysis>& result);

    // drt::DrtWatch, on the analysis' thread.
    void reached(int percent) override;
    bool stopRequested() const override { return m_stop; }

    std::thread m_worker;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_lastPercent = -1;
    std::optional<Request> m_waiting;
};

} // namespace ferinax::ui
