/*
 * Draws a round "?" and emits clicked on a left press, whether it lands on the frame or on the
 * label covering it.
 */
#include "ui/HelpBadge.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace ferinax::ui {

HelpBadge::HelpBadge(QWidget* parent) : QFrame(parent), m_label(new QLabel("?", this)) {
    setFixedSize(15, 15);
    setToolTip("Short help");
    setCursor(Qt::PointingHandCursor);
    // Style sheets write the "::" of a namespace as "--".
    setStyleSheet("ferinax--ui--HelpBadge { background: #1e64be; border-radius: 7px; }");
    m_label->setGeometry(0, 0, 15, 15);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet("color: white; font-weight: bold;");
    m_label->setToolTip("Short help");
    m_label->installEventFilter(this);
}

void HelpBadge::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

// Returning true stops the press at the label. Passed on, it could propagate to the frame's
// mousePressEvent and emit clicked twice.
bool HelpBadge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) emit clicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace ferinax::ui
