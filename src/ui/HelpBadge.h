#pragma once
// A small "?" badge beside a panel's title; a click shows that panel's short help.

#include <QFrame>

class QLabel;

namespace ferinax::ui {

class HelpBadge : public QFrame {
    Q_OBJECT
  public:
    explicit HelpBadge(QWidget* parent);
    QLabel* label() const { return m_label; }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* m_label;
};

} // namespace ferinax::ui
