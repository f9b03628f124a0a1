#pragma once
// Where a secondary window opens: where the user last put it (kept with QSettings under
// "windows/<name>"), or, the first time, centred over the main window. Never at the screen's
// corner over the main menu.

#include <QObject>

class QWidget;

namespace ferinax::ui {

class WindowPlacement : public QObject {
    Q_OBJECT
  public:
    // Watches `window`, a top-level child of the main window, for as long as it lives.
    static void manage(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WindowPlacement(QWidget* window);
    void place(QWidget* window);
    void keep(QWidget* window) const;

    bool m_placed = false;
};

// The settings key of a window's place.
QString placementKey(const QWidget* window);

} // namespace ferinax::ui
