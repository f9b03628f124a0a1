/*
 * Plots one or two quantities of a fitted series against the series variable and marks the files
 * whose fit failed. showSeries() keeps its own copy of the series, derives the quantities on offer
 * from it and refills both boxes; a change in either box then redraws from that copy. Each redraw
 * goes through plot(), which fills both curves, rescales the axes and repaints once. Indices in
 * the boxes map to m_quantities directly on the left and shifted by one on the right, so the boxes
 * and that vector must be filled together.
 */
#include "ui/SeriesParametersWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "ui/AnalysisWindowParts.h"
#include "ui/ChartLook.h"

namespace ferinax::ui {

namespace {

const QString NoQuantity = "(none)";

} // namespace

SeriesParametersWindow::SeriesParametersWindow(QWidget* owner, Prompts& prompts)
    : QWidget(owner, Qt::Window) {
    setObjectName("SeriesParametersWindow");
    setWindowTitle("Parameters over the Series");
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    leftBox = named(new QComboBox(this), "leftBox");
    rightBox = named(new QComboBox(this), "rightBox");
    addLabelled(row, "Left axis:", leftBox);
    addLabelled(row, "Right axis:", rightBox);
    row->addStretch();
    layout->addLayout(row);
    summary = makeSummaryLine(this);
    layout->addWidget(summary);

    chart = named(new QCustomPlot(this), "seriesChart");
    applyChartLook(chart);
    chart->yAxis2->setVisible(true);
    styleAxis(chart->yAxis2);
    m_left = makeCurve(false, QColor(0, 0x40, 0x80));
    m_right = makeCurve(true, QColor(0xC0, 0x50, 0));
    layout->addWidget(chart, 1);

    popupMenu = new ChartMenu(chart, prompts, "Series parameters.png");
    // The lambda reads m_series when the user saves, so the table written belongs to the series
    // shown at that moment.
    popupMenu->setSaveData({"Save Data", "Series parameters", "CSV table (*.csv)"},
                           [this](std::ostream& out) { core::writeSeriesCsv(out, m_series); });
    connect(leftBox, &QComboBox::currentIndexChanged, this, [this] { plot(); });
    connect(rightBox, &QComboBox::currentIndexChanged, this, [this] { plot(); });
}

// Builds a graph and its error bars on the same pair of axes. The plot owns both objects;
// AxisCurve only points to them.
SeriesParametersWindow::AxisCurve SeriesParametersWindow::makeCurve(bool right,
                                                                    const QColor& colour) {
    QCPAxis* value = right ? chart->yAxis2 : chart->yAxis;
    AxisCurve curve;
    curve.points = chart->addGraph(chart->xAxis, value);
    curve.points->setLineStyle(QCPGraph::lsLine);
    curve.points->setPen(QPen(colour, 1));
    curve.points->setScatterStyle(QCPScatterStyle(
        right ? QCPScatterStyle::ssSquare : QCPScatterStyle::ssCircle, colour, colour, 7));
    curve.errors = new QCPErrorBars(chart->xAxis, value);
    // QCPErrorBars stores only the error sizes and takes each bar's position from the graph point
    // with the same index, so plotCurve() must give both the same number of entries.
    curve.errors->setDataPlottable(curve.points);
    curve.errors->setPen(QPen(colour, 1));
    return curve;
}

void SeriesParametersWindow::showSeries(const core::Series& series) {
    m_series = series;
    // Must come after the copy and before fillBoxes(), which names these quantities from m_series.
    m_quantities = core::seriesQuantities(m_series);
    fillBoxes();
    chart->xAxis->setLabel(QString::fromStdString(m_series.variable));
    plot();
}

void SeriesParametersWindow::fillBoxes() {
    // The choices are kept by name, because a quantity's index can differ in the new series. They
    // are read before clear() empties the boxes.
    const QString left = leftBox->currentText(), right = rightBox->currentText();
    // Without the blockers, clearing and filling would call plot() while the boxes do not yet
    // match m_quantities.
    const QSignalBlocker blockLeft(leftBox), blockRight(rightBox);
    leftBox->clear();
    rightBox->clear();
    rightBox->addItem(NoQuantity);
    for (const core::SeriesQuantity& q : m_quantities) {
        const QString name = QString::fromStdString(core::quantityName(m_series, q));
        leftBox->addItem(name);
        rightBox->addItem(name);
    }
    // findText() gives -1 for a name that is gone, and max() turns this into 0: the first quantity
    // on the left, "(none)" on the right.
    leftBox->setCurrentIndex(std::max(0, leftBox->findText(left)));
    rightBox->setCurrentIndex(std::max(0, rightBox->findText(right)));
}

void SeriesParametersWindow::plot() {
    plotCurve(m_left, leftBox->currentIndex());
    // "(none)" takes index 0 in the right box, so index 3 there means quantity 2, and "(none)"
    // itself becomes -1, which plotCurve() draws as an empty curve.
    plotCurve(m_right, rightBox->currentIndex() - 1);
    chart->yAxis->setLabel(leftBox->currentText());
    chart->yAxis2->setLabel(rightBox->currentIndex() > 0 ? rightBox->currentText() : QString());
    chart->rescaleAxes();
    // The first and the last point whole, not cut by the frame; no right axis without a curve.
    const QCPRange keys = chart->xAxis->range();
    // Five percent on each side: keys from 0 to 20 give an axis from -1 to 21. A range without
    // width gets 0.5 on each side instead.
    const double margin = keys.size() > 0 ? 0.05 * keys.size() : 0.5;
    chart->xAxis->setRange(keys.lower - margin, keys.upper + margin);
    chart->yAxis2->setVisible(rightBox->currentIndex() > 0);
    chart->replot();
}

// A choice outside m_quantities leaves the vectors empty, and setting empty data removes what was
// drawn before. A point without an error gets 0, which keeps the errors in step with the points.
void SeriesParametersWindow::plotCurve(const AxisCurve& axis, int choice) {
    QVector<double> x, y, errors;
    const bool chosen = choice >= 0 && choice < static_cast<int>(m_quantities.size());
    core::SeriesCurve curve;
    if (chosen) curve = core::seriesCurve(m_series, m_quantities[static_cast<std::size_t>(choice)]);
    for (const core::SeriesPoint& p : curve.points) {
        x << p.x;
        y << p.y;
        errors << p.error.value_or(0);
    }
    axis.points->setData(x, y);
    axis.errors->setData(errors);
    axis.errors->setVisible(chosen);
    // Compared by pointer to recognise the left axis, so marks and summary are rebuilt once per
    // plot().
    if (axis.points == m_left.points) markFailures(curve);
}

// Every file's fit failed for every quantity alike: the left curve's failures are all of them.
void SeriesParametersWindow::markFailures(const core::SeriesCurve& curve) {
    // removeItem() also deletes the mark, so the pointers must be dropped right after.
    for (QCPItemStraightLine* mark : m_failureMarks) chart->removeItem(mark);
    m_failureMarks.clear();
    QStringList names;
    // A file without any result is neither named nor counted in the summary.
    for (const core::SeriesEntry& entry : m_series.entries)
        if (entry.result && !entry.result->ok())
            names << QFileInfo(QString::fromStdString(entry.path)).fileName() + ": " +
                         QString::fromStdString(entry.result->status);
    for (double at : curve.failedAt) {
        auto* mark = new QCPItemStraightLine(chart);
        mark->setPen(QPen(Qt::red, 1, Qt::DashLine));
        // The line runs endlessly through its two points, so the same key with values 0 and 1
        // makes it vertical over the whole height of the chart.
        mark->point1->setCoords(at, 0);
        mark->point2->setCoords(at, 1);
        m_failureMarks.push_back(mark);
    }
    // Five points and one failed file give "5 of 6 files fitted", followed by that file's name and
    // status.
    const int fitted = static_cast<int>(curve.points.size());
    summary->setText(QString("%1 of %2 files fitted").arg(fitted).arg(fitted + names.size()) +
                     (names.isEmpty() ? QString() : "; left out: " + names.join("; ")));
}

std::vector<double> SeriesParametersWindow::markedFailures() const {
    std::vector<double> at;
    for (const QCPItemStraightLine* mark : m_failureMarks) at.push_back(mark->point1->coords().x());
    return at;
}

} // namespace ferinax::ui
