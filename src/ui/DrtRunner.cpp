#include "ui/DrtRunner.h"

#include <memory>

namespace ferinax::ui {

DrtRunner::DrtRunner(QObject* parent) : QObject(parent) {}

DrtRunner::~DrtRunner() {
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
}

void DrtRunner::run(const Spectrum& spectrum, const drt::DrtSettings& settings) {
    Request request{spectrum, settings};
    if (!running()) return start(std::move(request));
    m_waiting = std::move(request);
    m_stop = true;
}

void DrtRunner::stop() {
    m_waiting.reset();
    if (running()) m_stop = true;
}

void DrtRunner::start(Request request) {
    m_stop = false;
    m_lastPercent = -1;
    m_worker = std::thread([this, request = std::move(request)] {
        auto result = std::make_shared<Outcome<drt::DrtAnalysis>>(
            drt::analyseDrt(request.spectrum, request.settings, this));
        QMetaObject::invokeMethod(
            this, [this, result] { ended(*result); }, Qt::QueuedConnection);
    });
}

void DrtRunner::ended(const Outcome<drt::DrtAnalysis>& result) {
    m_worker.join();
    const bool wasStopped = m_stop;
    if (m_waiting) {
        Request next = std::move(*m_waiting);
        m_waiting.reset();
        return start(std::move(next));
    }
    if (wasStopped) return emit stopped();
    emit finished(result);
}

void DrtRunner::reached(int percent) {
    if (m_lastPercent.exchange(percent) == percent) return;
    QMetaObject::invokeMethod(
        this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
}

} // namespace ferinax::ui
