#include "ui/DrtWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <qcustomplot.h>

#include "common/NumberText.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ChartLook.h"

namespace ferinax::ui {

namespace {

using drt::LambdaMethod;

// The lambda box's items: each automatic method, then a value typed beside it.
const std::pair<const char*, LambdaMethod> LambdaChoices[] = {
    {"automatic: mGCV", LambdaMethod::Mgcv},
    {"automatic: GCV", LambdaMethod::Gcv},
    {"automatic: robust GCV", LambdaMethod::Rgcv},
    {"automatic: L-curve", LambdaMethod::LCurve},
    {"automatic: re-im discrepancy", LambdaMethod::ReIm},
};
constexpr const char* GivenLambda = "value:";

double hertzOf(double tau) {
    return 1.0 / (2.0 * std::numbers::pi * tau);
}

} // namespace

DrtWindow::DrtWindow(QWidget* owner, Prompts& prompts) : QWidget(owner, Qt::Window) {
    setWindowTitle("Distribution of Relaxation Times");
    resize(780, 760);
    auto* layout = new QVBoxLayout(this);

    summary = makeSummaryLine(this);
    layout->addWidget(summary);

    peaks = named(new QTableWidget(0, 3, this), "peaks");
    peaks->setHorizontalHeaderLabels({"τ, s", "f, Hz", "R, Ω"});
    peaks->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    peaks->verticalHeader()->setVisible(false);
    peaks->verticalHeader()->setDefaultSectionSize(peaks->fontMetrics().height() + 6);
    peaks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    peaks->setMaximumHeight(120);
    layout->addWidget(peaks);

    gammaChart = named(new QCustomPlot(this), "gammaChart");
    applyChartLook(gammaChart);
    gammaChart->yAxis->setLabel("γ, Ω");
    m_bandHigh = gammaChart->addGraph();
    m_bandLow = gammaChart->addGraph();
    m_bandHigh->setPen(Qt::NoPen);
    m_bandLow->setPen(Qt::NoPen);
    m_bandHigh->setBrush(QColor(70, 130, 220, 60));
    m_bandHigh->setChannelFillGraph(m_bandLow);
    m_gamma = gammaChart->addGraph();
    m_gamma->setPen(QPen(QColor(0, 0x40, 0x80), 2));
    m_peakMarks = gammaChart->addGraph();
    m_peakMarks->setLineStyle(QCPGraph::lsNone);
    m_peakMarks->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::red, Qt::red, 7));
    popupMenu = new ChartMenu(gammaChart, prompts, "DRT.png");
    popupMenu->setSaveData({"Save DRT", "DRT", SaveDataFilter}, [this](std::ostream& out) {
        if (m_hasResult) drt::writeDrtData(out, m_analysis);
    });
    layout->addWidget(gammaChart, 3);

    m_residuals = makeResidualChart(this);
    residualChart = m_residuals.chart;
    layout->addWidget(residualChart, 1);

    layout->addLayout(makeSettingsRows());
    clearResult(QString());
}

QLayout* DrtWindow::makeSettingsRows() {
    lambdaBox = named(new QComboBox(this), "lambdaBox");
    for (const auto& [caption, method] : LambdaChoices) lambdaBox->addItem(caption);
    lambdaBox->addItem(GivenLambda);
    lambdaEdit = named(new QLineEdit("0.001", this), "lambdaEdit");
    lambdaEdit->setMaximumWidth(70);
    lambdaEdit->setEnabled(false);
    orderBox = named(new QComboBox(this), "orderBox");
    orderBox->addItems({"1", "2"});
    shapeEdit = named(new QLineEdit("0.5", this), "shapeEdit");
    shapeEdit->setMaximumWidth(50);
    partBox = named(new QComboBox(this), "partBox");
    partBox->addItems({"real + imaginary", "real", "imaginary"});
    basisBox = named(new QComboBox(this), "basisBox"); // in the order of drt::DrtBasis
    basisBox->addItems({"Gaussian", "inverse quadratic", "C2 Matérn"});
    inductanceBox = named(new QCheckBox("Inductance", this), "inductanceBox");
    signedBox = named(new QCheckBox("Signed", this), "signedBox");
    signedBox->setToolTip("Let γ take both signs (inductive loops)");
    bandBox = named(new QCheckBox("Credible band", this), "bandBox");
    againstTau = named(new QRadioButton("against τ", this), "againstTau");
    againstFrequency = named(new QRadioButton("against f", this), "againstFrequency");
    againstTau->setChecked(true);
    progress = named(new QProgressBar(this), "progress");
    progress->setMaximumWidth(120);
    stopButton = named(new QPushButton("Stop", this), "stopButton");

    const auto changed = [this] { emit settingsChanged(); };
    connect(lambdaBox, &QComboBox::activated, this, [this, changed] {
        lambdaEdit->setEnabled(lambdaBox->currentText() == GivenLambda);
        changed();
    });
    for (QComboBox* box : {orderBox, partBox, basisBox})
        connect(box, &QComboBox::activated, this, changed);
    for (QLineEdit* edit : {lambdaEdit, shapeEdit}) onEdited(edit, changed);
    for (QCheckBox* box : {inductanceBox, signedBox, bandBox})
        connect(box, &QCheckBox::clicked, this, changed);
    connect(againstTau, &QRadioButton::toggled, this, &DrtWindow::plotGamma);
    connect(stopButton, &QPushButton::clicked, this, &DrtWindow::stopRequested);

    auto* first = new QHBoxLayout;
    addLabelled(first, "λ:", lambdaBox);
    first->addWidget(lambdaEdit);
    addLabelled(first, "Derivative:", orderBox);
    addLabelled(first, "Shape c:", shapeEdit);
    addLabelled(first, "Fit:", partBox);
    addLabelled(first, "Basis:", basisBox);
    first->addStretch();
    auto* second = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{inductanceBox, signedBox, bandBox})
        second->addWidget(w);
    second->addSpacing(20);
    second->addWidget(againstTau);
    second->addWidget(againstFrequency);
    second->addStretch();
    second->addWidget(progress);
    second->addWidget(stopButton);
    auto* rows = new QVBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);
    return rows;
}

Outcome<drt::DrtSettings> DrtWindow::settings() const {
    drt::DrtSettings s;
    const int choice = lambdaBox->currentIndex();
    if (lambdaBox->currentText() == GivenLambda) {
        const auto lambda = parseReal(lambdaEdit->text().toStdString());
        if (!lambda || !(*lambda > 0)) return fail("λ must be a number above 0");
        s.lambda = *lambda;
    } else {
        s.method = LambdaChoices[choice].second;
    }
    s.options.order = orderBox->currentIndex() + 1;
    const auto shape = parseReal(shapeEdit->text().toStdString());
    if (!shape || !(*shape > 0)) return fail("The shape factor c must be a number above 0");
    s.options.shape = *shape;
    s.options.part = static_cast<drt::DrtPart>(partBox->currentIndex());
    s.options.basis = static_cast<drt::DrtBasis>(basisBox->currentIndex());
    s.options.inductance = inductanceBox->isChecked();
    s.options.isSigned = signedBox->isChecked();
    s.band = bandBox->isChecked();
    return s;
}

void DrtWindow::showRunning() {
    progress->setValue(0);
    progress->setVisible(true);
    stopButton->setVisible(true);
}

void DrtWindow::setProgress(int percent) {
    progress->setValue(percent);
}

void DrtWindow::showResult(const drt::DrtAnalysis& analysis) {
    m_analysis = analysis;
    m_hasResult = true;
    progress->setVisible(false);
    stopButton->setVisible(false);
    const drt::DrtSolution& s = analysis.solution;
    QStringList parts{"R∞ = " + shortNumberText(s.Rinf) + " Ω"};
    if (analysis.settings.options.inductance) parts << "L = " + shortNumberText(s.L) + " H";
    parts << "λ = " + shortNumberText(s.lambda)
          << "R_pol = " + shortNumberText(analysis.curve.Rpol) + " Ω";
    summary->setText(parts.join("      "));
    listPeaks();
    showResiduals(m_residuals, analysis.reResiduals, analysis.imResiduals);
    plotGamma();
}

void DrtWindow::clearResult(const QString& why) {
    m_analysis = {};
    m_hasResult = false;
    progress->setVisible(false);
    stopButton->setVisible(false);
    summary->setText(why);
    peaks->setRowCount(0);
    showResiduals(m_residuals, {}, {});
    plotGamma();
}

void DrtWindow::showWindow() {
    showWithoutActivating(this);
}

void DrtWindow::listPeaks() {
    const auto& list = m_analysis.curve.peaks;
    peaks->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < peaks->rowCount(); ++row) {
        const drt::DrtPeak& peak = list[static_cast<std::size_t>(row)];
        const double values[] = {peak.tau, peak.hertz, peak.R};
        for (int column = 0; column < 3; ++column)
            peaks->setItem(row, column, new QTableWidgetItem(shortNumberText(values[column])));
    }
}

// gamma, the band and the peaks against tau or against f = 1 / (2 pi tau).
void DrtWindow::plotGamma() {
    const bool byTau = againstTau->isChecked();
    const auto key = [byTau](double tau) { return byTau ? tau : hertzOf(tau); };
    const drt::DrtCurve& c = m_analysis.curve;
    QVector<double> keys, gamma;
    for (std::size_t i = 0; i < c.tau.size(); ++i) {
        keys.append(key(c.tau[i]));
        gamma.append(c.gamma[i]);
    }
    m_gamma->setData(keys, gamma);
    QVector<double> low(c.gammaLo.begin(), c.gammaLo.end()),
        high(c.gammaHi.begin(), c.gammaHi.end());
    if (low.isEmpty()) keys.clear();
    m_bandLow->setData(keys, low);
    m_bandHigh->setData(keys, high);
    QVector<double> peakKeys, peakGamma;
    for (const drt::DrtPeak& peak : c.peaks) {
        peakKeys.append(key(peak.tau));
        peakGamma.append(peak.gamma);
    }
    m_peakMarks->setData(peakKeys, peakGamma);

    setLogarithmic(gammaChart->xAxis, true);
    gammaChart->xAxis->setLabel(byTau ? "τ, s" : "Frequency, Hz");
    gammaChart->rescaleAxes();
    const QCPRange values = gammaChart->yAxis->range();
    gammaChart->yAxis->setRange(std::min(values.lower, 0.0), values.upper * 1.08);
    gammaChart->replot();
}

} // namespace ferinax::ui
