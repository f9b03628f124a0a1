#pragma once
// One curve of a chart. Filling it with points or emptying it emits an event, whoever did it,
// so the window's command states follow every change of a curve.

#include <QColor>
#include <QObject>

#include "core/PlotData.h"

class QCPCurve;
class QCustomPlot;

namespace ferinax::ui {

class ChartCurve : public QObject {
    Q_OBJECT
  public:
    ChartCurve(QCustomPlot* plot, QObject* parent = nullptr);

    QCPCurve* graphable() const { return m_curve; }
    int pointCount() const;
    bool hasPoints() const { return pointCount() > 0; }

    // Points in the given order (a Nyquist curve is not sorted by x).
    void setPoints(const core::CurvePoints& points);
    core::CurvePoints points() const;
    void clear();

    // Looks: points only, or a line with or without its points.
    void showPoints(int shape, double size, const QColor& fill, const QColor& border);
    void showLine(const QColor& colour, double width);
    // A dashed line for a curve that no longer belongs to what is shown beside it.
    void setDashed(bool dashed);
    void hidePoints();

    // The points' look, one property at a time (the graph settings).
    struct PointLook {
        int shape;
        double size;
        QColor fill, border;
        double borderWidth;
    };
    PointLook pointLook() const;
    void setPointLook(const PointLook& look);
    QColor lineColour() const;
    void setLineColour(const QColor& colour);

  signals:
    void drawnWithPoints();
    void emptied();

  private:
    QCPCurve* m_curve;
};

} // namespace ferinax::ui
