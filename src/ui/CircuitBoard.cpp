#include "ui/CircuitBoard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ferinax::ui {

CircuitBoard::CircuitBoard(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setMouseTracking(true);
}

void CircuitBoard::hideHints() {
    m_hints = false;
    update();
}

void CircuitBoard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect line = startLine();
    p.fillRect(line, Qt::black);
    p.setPen(QPen(Qt::blue, 1));
    p.drawRect(line.adjusted(0, 0, -1, -1));
    if (!m_hints) return;

    // Image1: a small arrow from the hint text down to the line.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 160, 160), 1.5));
    p.drawLine(QPointF(11.5, 35), QPointF(11.5, 48));
    QPainterPath head;
    head.moveTo(7.5, 44);
    head.lineTo(11.5, 50);
    head.lineTo(15.5, 44);
    p.drawPath(head);

    // Label27.
    QFont font = this->font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(192, 192, 192));
    p.drawText(QPoint(8, 19 + p.fontMetrics().ascent()), "Click here to start assembling");
}

void CircuitBoard::mousePressEvent(QMouseEvent* event) {
    if (startHitArea().contains(event->position().toPoint())) emit startLineClicked();
}

void CircuitBoard::mouseMoveEvent(QMouseEvent* event) {
    const bool overLine = startHitArea().contains(event->position().toPoint());
    setCursor(overLine ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace ferinax::ui
