#pragma once
// "Parameters over the Series": a parameter, or one of the five statistics, against the series
// variable on the left axis, and a second one on the right axis; the parameters with error bars
// of their standard errors. Files whose fit failed are left out of the curves and marked by a
// dashed red line at their series value and named in the line above the chart. The chart's menu
// saves the series' table (the batch table with the series variable), copies the chart or saves
// its picture.

#include <QWidget>
#include <vector>

#include "core/SeriesTable.h"
#include "ui/ChartMenu.h"

class QComboBox;
class QCPErrorBars;
class QCPGraph;
class QCPItemStraightLine;
class QCustomPlot;
class QLabel;

namespace ferinax::ui {

class Prompts;

class SeriesParametersWindow final : public QWidget {
    Q_OBJECT
  public:
    SeriesParametersWindow(QWidget* owner, Prompts& prompts);

    // The series' results; the chosen quantities are kept where the series still has them.
    void showSeries(const core::Series& series);

    QComboBox* leftBox = nullptr;
    QComboBox* rightBox = nullptr; // its first item leaves the right axis empty
    QLabel* summary = nullptr;
    QCustomPlot* chart = nullptr;
    ChartMenu* popupMenu = nullptr;

    // What is drawn, for each axis: the points and their error bars.
    QCPGraph* leftGraph() const { return m_left.points; }
    QCPErrorBars* leftErrors() const { return m_left.errors; }
    QCPGraph* rightGraph() const { return m_right.points; }
    QCPErrorBars* rightErrors() const { return m_right.errors; }
    // The series values of the failed files that are marked.
    std::vector<double> markedFailures() const;

  private:
    struct AxisCurve {
        QCPGraph* points = nullptr;
        QCPErrorBars* errors = nullptr;
    };
    AxisCurve makeCurve(bool right, const QColor& colour);
    void fillBoxes();
    void plot();
    void plotCurve(const AxisCurve& axis, int choice);
    void markFailures(const core::SeriesCurve& curve);

    core::Series m_series;
    std::vector<core::SeriesQuantity> m_quantities;
    AxisCurve m_left, m_right;
    std::vector<QCPItemStraightLine*> m_failureMarks;
};

} // namespace ferinax::ui
