#include "ui/MainChart.h"

#include <qcustomplot.h>

#include "ui/ChartCurve.h"

namespace ferinax::ui {

namespace {

// Automatic ranges leave a little room around the points so none sits on the frame.
constexpr double Margin = 0.04;

void styleAxis(QCPAxis* axis) {
    QFont labels("Arial");
    labels.setPixelSize(11);
    axis->setTickLabelFont(labels);
    axis->setTickLabelColor(Qt::black);
    QFont title("Times New Roman");
    title.setPixelSize(15);
    title.setBold(true);
    title.setItalic(true);
    axis->setLabelFont(title);
    axis->grid()->setPen(QPen(QColor(170, 170, 170), 0, Qt::DotLine));
    axis->ticker()->setTickCount(6);
}

std::optional<QCPRange> curvesRange(const QList<QCPAbstractPlottable*>& curves, bool keys,
                                    QCP::SignDomain domain) {
    std::optional<QCPRange> total;
    for (QCPAbstractPlottable* curve : curves) {
        bool found = false;
        const QCPRange range =
            keys ? curve->getKeyRange(found, domain) : curve->getValueRange(found, domain);
        if (!found) continue;
        if (!total)
            total = range;
        else
            total->expand(range);
    }
    return total;
}

QCPRange padded(const QCPRange& range, bool logarithmic) {
    if (range.lower == range.upper) {
        const auto fixed = core::tenPercentRange({range.lower, range.upper});
        return {fixed.lower, fixed.upper};
    }
    if (logarithmic) {
        const double factor = std::pow(range.upper / range.lower, Margin);
        return {range.lower / factor, range.upper * factor};
    }
    const double room = (range.upper - range.lower) * Margin;
    return {range.lower - room, range.upper + room};
}

} // namespace

MainChart::MainChart(QWidget* parent) : QObject(parent), m_plot(new QCustomPlot(parent)) {
    for (int i = 0; i < 5; ++i) m_series[i] = new ChartCurve(m_plot, this);
    applyLook();
}

void MainChart::applyLook() {
    m_plot->setBackground(Qt::white);
    m_plot->legend->setVisible(false);
    styleAxis(m_plot->xAxis);
    styleAxis(m_plot->yAxis);
    m_plot->axisRect()->setAutoMargins(QCP::msAll);

    series(1)->showPoints(QCPScatterStyle::ssDisc, 3, Qt::red, Qt::red);
    series(1)->graphable()->setLineStyle(QCPCurve::lsNone);
    series(2)->showLine(QColor(0, 128, 0), 2);
    series(2)->hidePoints();
    series(3)->showPoints(QCPScatterStyle::ssSquare, 2, Qt::blue, Qt::blue);
    series(3)->graphable()->setLineStyle(QCPCurve::lsNone);
    series(4)->showPoints(QCPScatterStyle::ssSquare, 3, QColor(0, 255, 0), QColor(0, 128, 0));
    series(4)->graphable()->setLineStyle(QCPCurve::lsNone);
    series(5)->showPoints(QCPScatterStyle::ssSquare, 3, QColor(85, 170, 170), QColor(0, 64, 64));
    series(5)->graphable()->setLineStyle(QCPCurve::lsNone);
}

void MainChart::clearAll() {
    for (ChartCurve* curve : m_series) curve->clear();
}

void MainChart::setAutomatic() {
    m_automatic = true;
}

void MainChart::setFixed(const core::PlotRanges& ranges) {
    m_automatic = false;
    m_plot->xAxis->setRange(ranges.bottom.lower, ranges.bottom.upper);
    m_plot->yAxis->setRange(ranges.left.lower, ranges.left.upper);
}

core::PlotRanges MainChart::ranges() const {
    const QCPRange x = m_plot->xAxis->range();
    const QCPRange y = m_plot->yAxis->range();
    return {{x.lower, x.upper}, {y.lower, y.upper}};
}

void MainChart::setBottomLogarithmic(bool logarithmic) {
    QCPAxis* axis = m_plot->xAxis;
    if (logarithmic) {
        axis->setScaleType(QCPAxis::stLogarithmic);
        axis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    } else {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    }
    axis->ticker()->setTickCount(6);
}

bool MainChart::bottomLogarithmic() const {
    return m_plot->xAxis->scaleType() == QCPAxis::stLogarithmic;
}

void MainChart::setTitles(const QString& left, const QString& bottom) {
    m_plot->yAxis->setLabel(left);
    m_plot->xAxis->setLabel(bottom);
}

QString MainChart::leftTitle() const {
    return m_plot->yAxis->label();
}
QString MainChart::bottomTitle() const {
    return m_plot->xAxis->label();
}

void MainChart::fitAxesToCurves() {
    QList<QCPAbstractPlottable*> curves;
    for (ChartCurve* curve : m_series)
        if (curve->hasPoints()) curves.append(curve->graphable());
    const bool logarithmic = bottomLogarithmic();
    const auto domain = logarithmic ? QCP::sdPositive : QCP::sdBoth;
    if (auto x = curvesRange(curves, true, domain))
        m_plot->xAxis->setRange(padded(*x, logarithmic));
    if (auto y = curvesRange(curves, false, QCP::sdBoth))
        m_plot->yAxis->setRange(padded(*y, false));
}

void MainChart::redraw() {
    if (m_automatic) fitAxesToCurves();
    m_plot->replot();
}

} // namespace ferinax::ui
