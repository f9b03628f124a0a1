#include "ui/ZhitWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <qcustomplot.h>

#include "common/NumberText.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ChartLook.h"

namespace ferinax::ui {

namespace {

using zhit::Smoothing;

// In the order of zhit::Smoothing and zhit::Interpolation.
const QStringList SmoothingCaptions{"none", "Savitzky–Golay", "LOWESS", "Whittaker–Henderson",
                                    "modified sinc"};
const QStringList InterpolationCaptions{"modified Akima", "Akima", "PCHIP", "cubic spline"};

constexpr double Degree = 180.0 / std::numbers::pi;

QLineEdit* shortEdit(QWidget* parent, const QString& text, const char* name) {
    auto* edit = named(new QLineEdit(text, parent), name);
    edit->setMaximumWidth(55);
    return edit;
}

Outcome<double> realIn(const QLineEdit* edit, const QString& what) {
    const auto value = parseReal(edit->text().toStdString());
    if (!value) return fail((what + " must be a number").toStdString());
    return *value;
}

Outcome<int> wholeIn(const QLineEdit* edit, const QString& what) {
    const auto value = parseInteger(edit->text().toStdString());
    if (!value) return fail((what + " must be a whole number").toStdString());
    return *value;
}

} // namespace

ZhitWindow::ZhitWindow(QWidget* owner, Prompts& prompts) : QWidget(owner, Qt::Window) {
    setWindowTitle("Z-HIT");
    resize(820, 720);
    auto* layout = new QVBoxLayout(this);

    summary = makeSummaryLine(this);
    layout->addWidget(summary);

    modulusChart = named(new QCustomPlot(this), "modulusChart");
    applyChartLook(modulusChart);
    setLogarithmic(modulusChart->xAxis, true);
    setLogarithmic(modulusChart->yAxis, true);
    modulusChart->xAxis->setLabel("Frequency, Hz");
    modulusChart->yAxis->setLabel("|Z|, Ω");
    modulusChart->yAxis2->setVisible(true);
    modulusChart->yAxis2->setLabel("Phase, °");
    m_window = new QCPItemRect(modulusChart);
    m_window->topLeft->setTypeX(QCPItemPosition::ptPlotCoords);
    m_window->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
    m_window->bottomRight->setTypeX(QCPItemPosition::ptPlotCoords);
    m_window->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
    m_window->setPen(Qt::NoPen);
    m_window->setBrush(QColor(255, 200, 0, 45));
    m_window->setLayer("background");
    m_measured = modulusChart->addGraph();
    m_measured->setLineStyle(QCPGraph::lsNone);
    m_measured->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::red, 5));
    m_rebuilt = modulusChart->addGraph();
    m_rebuilt->setPen(QPen(QColor(0, 0x40, 0x80), 2));
    m_phase = modulusChart->addGraph(modulusChart->xAxis, modulusChart->yAxis2);
    m_phase->setLineStyle(QCPGraph::lsNone);
    m_phase->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::gray, 5));
    m_smoothedPhase = modulusChart->addGraph(modulusChart->xAxis, modulusChart->yAxis2);
    m_smoothedPhase->setPen(QPen(QColor(0, 140, 0), 1.5));
    popupMenu = new ChartMenu(modulusChart, prompts, "ZHIT.png");
    popupMenu->setSaveData({"Save Z-HIT", "ZHIT", SaveDataFilter}, [this](std::ostream& out) {
        if (m_hasResult) zhit::writeZhitData(out, m_result);
    });
    layout->addWidget(modulusChart, 3);

    m_residuals = makeResidualChart(this);
    residualChart = m_residuals.chart;
    layout->addWidget(residualChart, 1);

    layout->addLayout(makeSettingsRows());
    clearResult();
}

QLayout* ZhitWindow::makeSettingsRows() {
    smoothingBox = named(new QComboBox(this), "smoothingBox");
    smoothingBox->addItems(SmoothingCaptions);
    smoothingBox->setCurrentIndex(static_cast<int>(Smoothing::ModifiedSinc));
    const zhit::SmoothingSettings defaults;
    pointsEdit = shortEdit(this, QString::number(defaults.points), "pointsEdit");
    degreeEdit = shortEdit(this, QString::number(defaults.degree), "degreeEdit");
    fractionEdit = shortEdit(this, shortNumberText(defaults.fraction), "fractionEdit");
    iterationsEdit = shortEdit(this, QString::number(defaults.iterations), "iterationsEdit");
    lambdaEdit = shortEdit(this, shortNumberText(defaults.lambda), "lambdaEdit");
    interpolationBox = named(new QComboBox(this), "interpolationBox");
    interpolationBox->addItems(InterpolationCaptions);
    const zhit::OffsetWindow window;
    centreEdit = shortEdit(this, shortNumberText(window.centre), "centreEdit");
    widthEdit = shortEdit(this, shortNumberText(window.width), "widthEdit");
    hannBox = named(new QCheckBox("Hann", this), "hannBox");
    admittanceBox = named(new QCheckBox("Admittance", this), "admittanceBox");
    automaticBox = named(new QCheckBox("Automatic", this), "automaticBox");
    automaticBox->setToolTip("Every smoothing with every interpolation; the pair of the smallest "
                             "pseudo chi-square is used");
    fromEdit = shortEdit(this, QString(), "fromEdit");
    toEdit = shortEdit(this, QString(), "toEdit");
    for (QLineEdit* edit : {fromEdit, toEdit}) edit->setMaximumWidth(110);
    useButton = named(new QPushButton("Use Reconstructed Modulus", this), "useButton");

    auto* first = new QHBoxLayout;
    addLabelled(first, "Smoothing:", smoothingBox);
    const auto field = [&](const QString& caption, QLineEdit* edit,
                           std::initializer_list<int> kinds) {
        QLabel* label = addLabelled(first, caption, edit);
        for (int kind : kinds) m_smoothingFields[kind] << label << edit;
    };
    const int sg = static_cast<int>(Smoothing::SavitzkyGolay);
    const int sinc = static_cast<int>(Smoothing::ModifiedSinc);
    field("points:", pointsEdit, {sg, sinc});
    field("degree:", degreeEdit, {sg, sinc});
    field("fraction:", fractionEdit, {static_cast<int>(Smoothing::Lowess)});
    field("iterations:", iterationsEdit, {static_cast<int>(Smoothing::Lowess)});
    field("λ:", lambdaEdit, {static_cast<int>(Smoothing::Whittaker)});
    addLabelled(first, "Interpolation:", interpolationBox);
    first->addStretch();

    auto* second = new QHBoxLayout;
    addLabelled(second, "Window: centre (log f)", centreEdit);
    addLabelled(second, "width (decades)", widthEdit);
    for (QWidget* w : std::initializer_list<QWidget*>{hannBox, admittanceBox, automaticBox})
        second->addWidget(w);
    second->addStretch();

    auto* third = new QHBoxLayout;
    addLabelled(third, "From", fromEdit);
    addLabelled(third, "to", toEdit);
    addLabelled(third, "Hz:", useButton);
    third->addStretch();

    const auto changed = [this] { emit settingsChanged(); };
    connect(smoothingBox, &QComboBox::activated, this, [this, changed] {
        showSmoothingFields();
        changed();
    });
    connect(interpolationBox, &QComboBox::activated, this, changed);
    for (QLineEdit* edit :
         {pointsEdit, degreeEdit, fractionEdit, iterationsEdit, lambdaEdit, centreEdit, widthEdit})
        onEdited(edit, changed);
    for (QCheckBox* box : {hannBox, admittanceBox, automaticBox})
        connect(box, &QCheckBox::clicked, this, changed);
    connect(useButton, &QPushButton::clicked, this, &ZhitWindow::useModulusRequested);
    showSmoothingFields();

    auto* rows = new QVBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);
    rows->addLayout(third);
    return rows;
}

void ZhitWindow::showSmoothingFields() {
    for (const auto& fields : m_smoothingFields)
        for (QWidget* w : fields) w->setVisible(false);
    for (QWidget* w : m_smoothingFields[smoothingBox->currentIndex()]) w->setVisible(true);
}

Outcome<zhit::ZhitSettings> ZhitWindow::settings() const {
    zhit::ZhitSettings s;
    s.smoothing.kind = static_cast<Smoothing>(smoothingBox->currentIndex());
    const auto points = wholeIn(pointsEdit, "The points");
    const auto degree = wholeIn(degreeEdit, "The degree");
    const auto fraction = realIn(fractionEdit, "The fraction");
    const auto iterations = wholeIn(iterationsEdit, "The iterations");
    const auto lambda = realIn(lambdaEdit, "λ");
    const auto centre = realIn(centreEdit, "The window's centre");
    const auto width = realIn(widthEdit, "The window's width");
    // Only the fields the chosen smoothing reads are checked; the window's always are.
    switch (s.smoothing.kind) {
    case Smoothing::SavitzkyGolay:
    case Smoothing::ModifiedSinc:
        if (!points) return fail(points.message());
        if (!degree) return fail(degree.message());
        s.smoothing.points = *points;
        s.smoothing.degree = *degree;
        break;
    case Smoothing::Lowess:
        if (!fraction) return fail(fraction.message());
        if (!iterations) return fail(iterations.message());
        s.smoothing.fraction = *fraction;
        s.smoothing.iterations = *iterations;
        break;
    case Smoothing::Whittaker:
        if (!lambda) return fail(lambda.message());
        s.smoothing.lambda = *lambda;
        break;
    case Smoothing::None:
        break;
    }
    if (!centre) return fail(centre.message());
    if (!width) return fail(width.message());
    s.interpolation = static_cast<zhit::Interpolation>(interpolationBox->currentIndex());
    s.window = {*centre, *width,
                hannBox->isChecked() ? zhit::WindowShape::Hann : zhit::WindowShape::Boxcar};
    s.admittance = admittanceBox->isChecked();
    s.automatic = automaticBox->isChecked();
    return s;
}

Outcome<std::pair<double, double>> ZhitWindow::range() const {
    const auto from = realIn(fromEdit, "The lowest frequency");
    if (!from) return fail(from.message());
    const auto to = realIn(toEdit, "The highest frequency");
    if (!to) return fail(to.message());
    return std::pair{*from, *to};
}

void ZhitWindow::showResult(const zhit::ZhitResult& result) {
    m_result = result;
    m_hasResult = true;
    const zhit::ZhitSettings& s = result.settings;
    QString text = SmoothingCaptions[static_cast<int>(s.smoothing.kind)] + " + " +
                   InterpolationCaptions[static_cast<int>(s.interpolation)] +
                   "      C = " + shortNumberText(result.offset) +
                   "      χ² = " + shortNumberText(result.chiSquare);
    if (result.wholeSpectrumWeighted) text += "      (no point in the window: all points set C)";
    summary->setText(text);
    std::vector<Bar> re, im;
    for (std::size_t i = 0; i < result.frequency.size(); ++i) {
        re.push_back({result.frequency[i], result.dRe[i]});
        im.push_back({result.frequency[i], result.dIm[i]});
    }
    showResiduals(m_residuals, re, im);
    plot();
    proposeRange();
}

void ZhitWindow::clearResult() {
    m_result = {};
    m_hasResult = false;
    summary->clear();
    showResiduals(m_residuals, {}, {});
    plot();
}

void ZhitWindow::showWindow() {
    showWithoutActivating(this);
}

// The measured points, the rebuilt modulus as a curve through ten times as many frequencies, the
// phases in degrees and the window's span.
void ZhitWindow::plot() {
    const zhit::ZhitResult& r = m_result;
    QVector<double> hertz(r.frequency.begin(), r.frequency.end()), phase, smoothed;
    for (std::size_t i = 0; i < r.frequency.size(); ++i) {
        phase.append(r.phase[i] * Degree);
        smoothed.append(r.smoothedPhase[i] * Degree);
    }
    m_measured->setData(hertz, QVector<double>(r.measuredModulus.begin(), r.measuredModulus.end()));
    m_phase->setData(hertz, phase);
    m_smoothedPhase->setData(hertz, smoothed);
    m_rebuilt->data()->clear();
    if (!r.frequency.empty()) {
        const auto [low, high] = std::minmax_element(r.frequency.begin(), r.frequency.end());
        const int count = 10 * static_cast<int>(r.frequency.size());
        for (int k = 0; k < count; ++k) {
            const double f = *low * std::pow(*high / *low, k / double(count - 1));
            m_rebuilt->addData(f, zhit::rebuiltModulus(r, 2 * std::numbers::pi * f));
        }
    }
    const double from = std::pow(10.0, r.settings.window.centre - r.settings.window.width / 2);
    const double to = std::pow(10.0, r.settings.window.centre + r.settings.window.width / 2);
    m_window->topLeft->setCoords(from, 0);
    m_window->bottomRight->setCoords(to, 1);
    m_window->setVisible(m_hasResult);
    modulusChart->rescaleAxes();
    modulusChart->replot();
}

// Below the window by default: the slow end of a sweep, where drift gathers.
void ZhitWindow::proposeRange() {
    const double windowStart =
        std::pow(10.0, m_result.settings.window.centre - m_result.settings.window.width / 2);
    std::vector<double> below;
    for (double f : m_result.frequency)
        if (f < windowStart) below.push_back(f);
    if (below.empty()) {
        fromEdit->clear();
        toEdit->clear();
        return;
    }
    const auto [low, high] = std::minmax_element(below.begin(), below.end());
    // 15 digits: the frequencies as the file gave them, not as w / 2 pi rounds them; the edit
    // takes a bound within 1e-9 of a point as that point.
    fromEdit->setText(QString::fromStdString(generalFormat(*low, 15)));
    toEdit->setText(QString::fromStdString(generalFormat(*high, 15)));
}

} // namespace ferinax::ui
