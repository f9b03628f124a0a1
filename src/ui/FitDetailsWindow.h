#pragma once
// "Fit Details": the last fit's parameters with their standard errors beside the table's
// "Error %", and the correlation matrix of the free parameters as a coloured grid; "Copy" puts
// both on the clipboard as tab-separated text.

#include <QWidget>

#include "core/FitDetails.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ferinax::ui {

// The correlation matrix: each cell coloured from blue (-1) through white (0) to red (+1), its
// number written on it.
class CorrelationGridView : public QWidget {
    Q_OBJECT
  public:
    explicit CorrelationGridView(QWidget* parent);
    void setGrid(core::CorrelationGrid grid);
    const core::CorrelationGrid& grid() const { return m_grid; }
    QSize sizeHint() const override;

    // The cell's colour for a coefficient; grey where there is none.
    static QColor cellColour(std::optional<double> value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    core::CorrelationGrid m_grid;
};

class FitDetailsWindow : public QWidget {
    Q_OBJECT
  public:
    FitDetailsWindow(QWidget* owner);

    void showDetails(const core::FitDetails& details);

    QTableWidget* table = nullptr;
    CorrelationGridView* correlation = nullptr;
    QLabel* note = nullptr;            // why there are no standard errors
    QPushButton* copyButton = nullptr; // "Copy"

  private:
    core::FitDetails m_details;
};

} // namespace ferinax::ui
