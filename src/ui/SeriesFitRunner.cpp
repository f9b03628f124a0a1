/*
 * Runs one batch fit at a time on a background thread and turns its callbacks into signals on the
 * runner's own thread. The thread works on copies of run()'s arguments, and its reports and rows
 * come back through the event queue. The thread stays joinable, and running() true, until ended()
 * has joined it.
 */
#include "ui/SeriesFitRunner.h"

#include <memory>
#include <utility>

namespace ferinax::ui {

SeriesFitRunner::SeriesFitRunner(QObject* parent) : QObject(parent) {}

SeriesFitRunner::~SeriesFitRunner() {
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
}

void SeriesFitRunner::run(const core::FitTemplate& fitTemplate,
                          const std::vector<std::string>& files, bool chain) {
    if (running()) return;
    m_stop = false;
    m_lastPosition.assign(files.size(), -1);
    m_worker = std::thread([this, fitTemplate, files, chain] {
        core::BatchOptions options;
        options.chain = chain;
        options.stop = &m_stop;
        options.fileProgress = [this](std::size_t file, int position) {
            if (position == 0 && m_fileStartHook) m_fileStartHook(file);
            // The -1 from run() lets the first position through; after that a repeat posts
            // nothing, so 0, 0, 1 sends only 0 and 1.
            if (std::exchange(m_lastPosition[file], position) == position) return;
            const int index = static_cast<int>(file);
            QMetaObject::invokeMethod(
                this, [this, index, position] { emit fileProgressed(index, position); },
                Qt::QueuedConnection);
        };
        const auto progress = [this](int finished, int total) {
            QMetaObject::invokeMethod(
                this, [this, finished, total] { emit progressed(finished, total); },
                Qt::QueuedConnection);
        };
        auto rows = std::make_shared<std::vector<core::BatchRow>>(
            core::fitFiles(fitTemplate, files, options, progress));
        QMetaObject::invokeMethod(
            this, [this, rows] { ended(*rows); }, Qt::QueuedConnection);
    });
}

void SeriesFitRunner::ended(const std::vector<core::BatchRow>& rows) {
    // Joined before the signal, so a slot on finished() can already call run() again.
    m_worker.join();
    emit finished(rows);
}

} // namespace ferinax::ui
