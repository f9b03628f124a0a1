#pragma once
// Fits a series off the window's thread with core::fitFiles, the command line's batch: every
// file on a worker of its own (one per core), or chained on one. Stop ends the running fits at
// their minimiser's next check and leaves the files not started unfitted. Progress and the end
// come back queued to the runner's thread.

#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/BatchFitting.h"

namespace ferinax::ui {

class SeriesFitRunner final : public QObject {
    Q_OBJECT
  public:
    explicit SeriesFitRunner(QObject* parent = nullptr);
    // Stops a running fit and waits for it.
    ~SeriesFitRunner() override;

    // Nothing happens while a fit runs.
    void run(const core::FitTemplate& fitTemplate, const std::vector<std::string>& files,
             bool chain);
    void stop() { m_stop = true; }
    bool running() const { return m_worker.joinable(); }
    // Called on the fit's thread as each file's fit starts (tests hold the fit there).
    void setFileStartHook(std::function<void(std::size_t file)> hook) {
        m_fileStartHook = std::move(hook);
    }

  signals:
    // A file's fit: 0 when it starts, then its progress bar's position.
    void fileProgressed(int file, int position);
    void progressed(int finished, int total);
    // One row per file, in the order given; stopped files carry core::BatchStopped.
    void finished(const std::vector<core::BatchRow>& rows);

  private:
    void ended(const std::vector<core::BatchRow>& rows);

    std::thread m_worker;
    std::atomic<bool> m_stop = false;
    // The last position sent for each file: each file is fitted by one worker only.
    std::vector<int> m_lastPosition;
    std::function<void(std::size_t)> m_fileStartHook;
};

} // namespace ferinax::ui
