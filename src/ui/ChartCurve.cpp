#include "ui/ChartCurve.h"

#include <qcustomplot.h>

namespace ferinax::ui {

ChartCurve::ChartCurve(QCustomPlot* plot, QObject* parent)
    : QObject(parent), m_curve(new QCPCurve(plot->xAxis, plot->yAxis)) {}

int ChartCurve::pointCount() const {
    return m_curve->data()->size();
}

void ChartCurve::setPoints(const core::CurvePoints& points) {
    QVector<QCPCurveData> data;
    data.reserve(static_cast<int>(points.x.size()));
    for (std::size_t i = 0; i < points.x.size(); ++i)
        data.append(QCPCurveData(static_cast<double>(i), points.x[i], points.y[i]));
    m_curve->data()->set(data, true);
    if (hasPoints()) emit drawnWithPoints();
}

core::CurvePoints ChartCurve::points() const {
    core::CurvePoints points;
    for (const QCPCurveData& point : *m_curve->data()) {
        points.x.push_back(point.key);
        points.y.push_back(point.value);
    }
    return points;
}

void ChartCurve::clear() {
    m_curve->data()->clear();
    emit emptied();
}

void ChartCurve::showPoints(int shape, double size, const QColor& fill, const QColor& border) {
    m_curve->setScatterStyle(QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(shape),
                                             QPen(border), QBrush(fill), size));
}

void ChartCurve::showLine(const QColor& colour, double width) {
    m_curve->setLineStyle(QCPCurve::lsLine);
    m_curve->setPen(QPen(colour, width));
}

void ChartCurve::setDashed(bool dashed) {
    QPen pen = m_curve->pen();
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    m_curve->setPen(pen);
}

ChartCurve::PointLook ChartCurve::pointLook() const {
    const QCPScatterStyle& style = m_curve->scatterStyle();
    return {static_cast<int>(style.shape()), style.size(), style.brush().color(),
            style.pen().color(), style.pen().widthF()};
}

void ChartCurve::setPointLook(const PointLook& look) {
    QPen border(look.border);
    border.setWidthF(look.borderWidth);
    m_curve->setScatterStyle(QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(look.shape),
                                             border, QBrush(look.fill), look.size));
}

QColor ChartCurve::lineColour() const {
    return m_curve->pen().color();
}

void ChartCurve::setLineColour(const QColor& colour) {
    QPen pen = m_curve->pen();
    pen.setColor(colour);
    m_curve->setPen(pen);
}

void ChartCurve::hidePoints() {
    m_curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
}

} // namespace ferinax::ui
