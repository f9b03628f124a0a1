#include "ui/ChartZoom.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <qcustomplot.h>

namespace ferinax::ui {

namespace {

// Shorter drags are clicks (on a point, for the point tools).
constexpr int MinimumDrag = 4;

} // namespace

ChartZoom::ChartZoom(QCustomPlot* plot, ZoomTo zoomTo, Restore restore)
    : QObject(plot), m_plot(plot), m_zoomTo(std::move(zoomTo)), m_restore(std::move(restore)),
      m_band(new QRubberBand(QRubberBand::Rectangle, plot)) {
    m_plot->installEventFilter(this);
}

void ChartZoom::setEnabled(bool on) {
    m_enabled = on;
    m_dragging = false;
    m_band->hide();
}

bool ChartZoom::eventFilter(QObject*, QEvent* event) {
    if (!m_enabled) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    // Only mouse events reach this point.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return false;
        m_start = mouse->position().toPoint();
        m_dragging = true;
        m_band->setGeometry(QRect(m_start, QSize()));
        m_band->show();
        return false;
    case QEvent::MouseMove:
        if (m_dragging)
            m_band->setGeometry(QRect(m_start, mouse->position().toPoint()).normalized());
        return false;
    case QEvent::MouseButtonRelease:
        if (!m_dragging || mouse->button() != Qt::LeftButton) return false;
        m_dragging = false;
        m_band->hide();
        finish(mouse->position().toPoint());
        return false;
    default:
        return false;
    }
}

void ChartZoom::finish(QPoint end) {
    const QPoint drag = end - m_start;
    if (std::abs(drag.x()) < MinimumDrag && std::abs(drag.y()) < MinimumDrag) return;
    if (drag.x() <= 0 || drag.y() <= 0) return m_restore();
    QCPAxis* x = m_plot->xAxis;
    QCPAxis* y = m_plot->yAxis;
    m_zoomTo({{x->pixelToCoord(m_start.x()), x->pixelToCoord(end.x())},
              {y->pixelToCoord(end.y()), y->pixelToCoord(m_start.y())}});
}

} // namespace ferinax::ui
