#pragma once
// The surface of the equivalent-circuit board: white, with the blue start line and the hint that
// points at it. Elements are drawn on it as they are placed.

#include <QWidget>

namespace ferinax::ui {

class CircuitBoard : public QWidget {
    Q_OBJECT
  public:
    explicit CircuitBoard(QWidget* parent);

    // The start line and its hit area (Shape1, Shape2).
    static QRect startLine() { return {2, 52, 18, 2}; }
    static QRect startHitArea() { return {2, 52, 18, 17}; }

    bool hintsVisible() const { return m_hints; }
    void hideHints();

  signals:
    void startLineClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    bool m_hints = true;
};

} // namespace ferinax::ui
