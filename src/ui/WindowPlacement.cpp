#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace ferinax::ui {

QString placementKey(const QWidget* window) {
    const QString name = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
    return "windows/" + name.section("::", -1);
}

void WindowPlacement::manage(QWidget* window) {
    window->installEventFilter(new WindowPlacement(window));
}

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window) {}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window) return false;
    // A show event comes before the window appears: it can still be moved unseen.
    if (event->type() == QEvent::Show && !m_placed) {
        place(window);
        m_placed = true;
    }
    if (event->type() == QEvent::Hide) keep(window);
    return false;
}

void WindowPlacement::place(QWidget* window) {
    const QByteArray kept = QSettings().value(placementKey(window)).toByteArray();
    if (!kept.isEmpty() && window->restoreGeometry(kept)) return;
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!main) return;
    window->move(main->frameGeometry().center() - window->rect().center());
}

void WindowPlacement::keep(QWidget* window) const {
    QSettings().setValue(placementKey(window), window->saveGeometry());
}

} // namespace ferinax::ui
