#include "ui/SeriesDrtWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>
#include <qcustomplot.h>

#include "core/BatchCsv.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ChartLook.h"

namespace ferinax::ui {

namespace {

constexpr std::size_t MapColumns = 200;

// Blue at the lowest value, red at the highest.
QColor colourAt(double fraction) {
    return QColor::fromHsvF(0.66 * (1 - fraction), 0.9, 0.8);
}

// "value file tau gamma" for every point of every curve, in the series' order.
void writeCurves(std::ostream& out, const std::vector<core::SeriesDrtCurve>& curves) {
    out << "value\tfile\ttau\tgamma\r\n";
    for (const core::SeriesDrtCurve& c : curves)
        for (std::size_t k = 0; k < c.tau.size(); ++k)
            out << core::fullPrecision(c.value) << '\t' << c.file << '\t'
                << core::fullPrecision(c.tau[k]) << '\t' << core::fullPrecision(c.gamma[k])
                << "\r\n";
}

} // namespace

SeriesDrtWindow::SeriesDrtWindow(QWidget* owner, Prompts& prompts) : QWidget(owner, Qt::Window) {
    setObjectName("SeriesDrtWindow");
    setWindowTitle("DRT over the Series");
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    curvesButton = named(new QRadioButton("Curves", this), "curvesButton");
    mapButton = named(new QRadioButton("Map", this), "mapButton");
    curvesButton->setChecked(true);
    row->addWidget(curvesButton);
    row->addWidget(mapButton);
    row->addStretch();
    layout->addLayout(row);
    summary = makeSummaryLine(this);
    layout->addWidget(summary);
    chart = named(new QCustomPlot(this), "seriesDrtChart");
    applyChartLook(chart);
    layout->addWidget(chart, 1);
    popupMenu = new ChartMenu(chart, prompts, "Series DRT.png");
    popupMenu->setSaveData({"Save DRT", "Series DRT", SaveDataFilter},
                           [this](std::ostream& out) { writeCurves(out, m_curves); });
    connect(curvesButton, &QRadioButton::toggled, this, [this] { plot(); });
}

SeriesDrtWindow::~SeriesDrtWindow() {
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
}

void SeriesDrtWindow::analyse(const core::Series& series) {
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
    m_stop = false;
    const int run = ++m_run;
    summary->setText("Analysing...");
    m_worker = std::thread([this, series, run] {
        auto curves = std::make_shared<std::vector<core::SeriesDrtCurve>>(
            core::seriesDrt(series, drt::DrtSettings{}, this));
        QMetaObject::invokeMethod(
            this, [this, curves, run] { ended(run, std::move(*curves)); },
            Qt::QueuedConnection);
    });
}

void SeriesDrtWindow::reached(int percent) {
    QMetaObject::invokeMethod(
        this, [this, percent] { summary->setText(QString("Analysing... %1 %").arg(percent)); },
        Qt::QueuedConnection);
}

void SeriesDrtWindow::ended(int run, std::vector<core::SeriesDrtCurve> curves) {
    // The end of a run that a newer one replaced, whose thread that one has joined.
    if (run != m_run) return;
    m_worker.join();
    m_curves = std::move(curves);
    QStringList failed;
    for (const core::SeriesDrtCurve& c : m_curves)
        if (!c.ok())
            failed << QFileInfo(QString::fromStdString(c.file)).fileName() + ": " +
                          QString::fromStdString(c.message);
    summary->setText(QString("%1 of %2 files analysed")
                         .arg(m_curves.size() - failed.size())
                         .arg(m_curves.size()) +
                     (failed.isEmpty() ? QString() : "; left out: " + failed.join("; ")));
    plot();
    emit analysed();
}

void SeriesDrtWindow::clearChart() {
    chart->clearGraphs();
    chart->clearPlottables();
    m_map = nullptr;
}

void SeriesDrtWindow::plot() {
    clearChart();
    if (curvesButton->isChecked())
        plotCurves();
    else
        plotMap();
    chart->replot();
}

void SeriesDrtWindow::plotCurves() {
    chart->yAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
    setLogarithmic(chart->xAxis, true);
    chart->xAxis->setLabel("τ, s");
    chart->yAxis->setLabel("γ, Ω");
    double low = INFINITY, high = -INFINITY;
    for (const core::SeriesDrtCurve& c : m_curves) {
        if (!c.ok()) continue;
        low = std::min(low, c.value);
        high = std::max(high, c.value);
    }
    for (const core::SeriesDrtCurve& c : m_curves) {
        if (!c.ok()) continue;
        QCPGraph* graph = chart->addGraph();
        graph->setPen(QPen(colourAt(high > low ? (c.value - low) / (high - low) : 0), 1.5));
        graph->setData(QVector<double>(c.tau.begin(), c.tau.end()),
                       QVector<double>(c.gamma.begin(), c.gamma.end()), true);
    }
    chart->rescaleAxes();
}

void SeriesDrtWindow::plotMap() {
    const core::DrtMap map = core::drtMap(m_curves, MapColumns);
    setLogarithmic(chart->xAxis, false);
    chart->xAxis->setLabel("log10(τ / s)");
    chart->yAxis->setLabel("Spectrum, in the order of the series variable");
    if (map.values.empty()) return;
    m_map = new QCPColorMap(chart->xAxis, chart->yAxis);
    const int nx = static_cast<int>(map.logTau.size()), ny = static_cast<int>(map.values.size());
    m_map->data()->setSize(nx, ny);
    m_map->data()->setRange(QCPRange(map.logTau.front(), map.logTau.back()), QCPRange(0, ny - 1));
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x)
            m_map->data()->setCell(
                x, y, map.gamma[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    m_map->setGradient(QCPColorGradient::gpJet);
    m_map->rescaleDataRange();
    // The rows are the files in the order of their values, labelled with them.
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (int y = 0; y < ny; ++y)
        ticker->addTick(y, shortNumberText(map.values[static_cast<std::size_t>(y)]));
    chart->yAxis->setTicker(ticker);
    chart->rescaleAxes();
}

} // namespace ferinax::ui
