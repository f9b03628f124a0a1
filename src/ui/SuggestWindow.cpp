/*
 * Collects the settings for a circuit search, lists the ranked candidates and draws the selected
 * one over the measured points. The window does not search: it emits searchRequested and
 * stopRequested, and is told of the course through showSearching(), setProgress() and
 * showResult(). The table and the chart are both drawn from m_result and m_measured, and a table
 * row is the index into m_result.ranked. Whether a search is running is held in the Stop button's
 * enabled state, which setSearching() sets and other methods read.
 */
#include "ui/SuggestWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "core/suggest/SuggestionTable.h"
#include "core/suggest/SuggestionUse.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ChartLook.h"
#include "ui/ChartMenu.h"

namespace ferinax::ui {

namespace {

using namespace core::suggest;

// The kinds offered, in the order the command line lists them; the first five are searched
// unless the user changes them.
constexpr ElementKind OfferedKinds[] = {ElementKind::R, ElementKind::C, ElementKind::P,
                                        ElementKind::W, ElementKind::L, ElementKind::D,
                                        ElementKind::A, ElementKind::G};
constexpr int DefaultKinds = 5;

// In the order of the weighting box.
constexpr Weighting Weightings[] = {Weighting::Unweighted, Weighting::Amplitude,
                                    Weighting::Parametric};

enum Column { Rank, Circuit, K, Chi2, Aic, Bic, Flags, ColumnCount };

// Leaves out the editable flag, so cells can be selected but not changed.
QTableWidgetItem* cellItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The curve registers with the chart of its axes, which owns it from then on. Measured data are
// drawn as circles without a line, a fit as a line without circles.
QCPCurve* curveOn(QCustomPlot* chart, const QColor& colour, bool points) {
    auto* curve = new QCPCurve(chart->xAxis, chart->yAxis);
    if (points) {
        curve->setLineStyle(QCPCurve::lsNone);
        curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, colour, 5));
    } else {
        curve->setPen(QPen(colour, 2));
    }
    return curve;
}

// The index serves as the curve parameter, so points are joined in the order of the spectrum and
// not by their real part, which may run back and forth. The indices already ascend, which is what
// the true tells set(). An empty spectrum clears the curve.
void setCurve(QCPCurve* curve, const Spectrum& s) {
    QVector<QCPCurveData> data;
    for (std::size_t i = 0; i < s.size(); ++i)
        data.append(QCPCurveData(static_cast<double>(i), s.re[i], s.negIm[i]));
    curve->data()->set(data, true);
}

} // namespace

SuggestWindow::SuggestWindow(QWidget* owner, Prompts& prompts) : QWidget(owner, Qt::Window) {
    setObjectName("SuggestWindow");
    setWindowTitle("Suggest Circuit");
    resize(980, 640);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSettings());
    layout->addLayout(makeSearchRow());
    warning = named(new QLabel(this), "warning");
    warning->setStyleSheet("color: #b00000;");
    warning->setWordWrap(true);
    warning->setVisible(false);
    layout->addWidget(warning);

    table = named(new QTableWidget(0, ColumnCount, this), "suggestions");
    table->setHorizontalHeaderLabels({"#", "Circuit (CDC)", "k", "χ²", "AIC", "BIC", "Flags"});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(Circuit, QHeaderView::Stretch);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table has no rows yet, so showSelected() is not called before the chart and the Use
    // button exist.
    connect(table, &QTableWidget::itemSelectionChanged, this, &SuggestWindow::showSelected);

    auto* split = new QSplitter(this);
    split->addWidget(table);
    split->addWidget(makeChart(prompts));
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    useButton = named(new QPushButton("Use This Circuit", this), "useButton");
    useButton->setEnabled(false);
    connect(useButton, &QPushButton::clicked, this, &SuggestWindow::useRequested);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(useButton);
    layout->addLayout(bottom);
    // Comes last because it touches the search buttons, the progress bar, the table and the Use
    // button.
    setSearching(false);
}

QWidget* SuggestWindow::makeSettings() {
    auto* box = new QGroupBox("Settings", this);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel("Elements:", box));
    for (int i = 0; i < static_cast<int>(std::size(OfferedKinds)); ++i) {
        const char* caption = kindInfo(OfferedKinds[i]).displayPrefix;
        auto* check = new QCheckBox(caption, box);
        check->setObjectName(QString("kind") + caption);
        check->setChecked(i < DefaultKinds);
        // Each check box is stored with its kind, so options() does not depend on captions or
        // positions.
        kindBoxes.emplace_back(OfferedKinds[i], check);
        kinds->addWidget(check);
    }
    kinds->addStretch();

    largestBox = named(new QSpinBox(box), "largestBox");
    largestBox->setRange(2, 8);
    largestBox->setValue(5);
    criterionBox = named(new QComboBox(box), "criterionBox"); // in the order of Criterion
    criterionBox->addItems({"BIC", "AIC"});
    secondsBox = named(new QSpinBox(box), "secondsBox");
    // The box starts at 0, so no time goes to larger circuits unless the user asks for it.
    secondsBox->setRange(0, 3600);
    secondsBox->setToolTip("Time for larger circuits bred from the best (0: none)");
    weightingBox = named(new QComboBox(box), "weightingBox");
    // These items must keep the order of Weightings, which options() indexes with the box's
    // position; index 1 is Amplitude.
    weightingBox->addItems({"Unweighted", "Amplitude", "Parametric"});
    weightingBox->setCurrentIndex(1);
    auto* numbers = new QHBoxLayout;
    addLabelled(numbers, "Largest circuit (elements):", largestBox);
    addLabelled(numbers, "Criterion:", criterionBox);
    addLabelled(numbers, "Time for larger circuits, s:", secondsBox);
    addLabelled(numbers, "Weighting:", weightingBox);
    numbers->addStretch();

    auto* rows = new QVBoxLayout(box);
    rows->addLayout(kinds);
    rows->addLayout(numbers);
    return box;
}

QLayout* SuggestWindow::makeSearchRow() {
    searchButton = named(new QPushButton("Search", this), "searchButton");
    stopButton = named(new QPushButton("Stop", this), "stopButton");
    progress = named(new QProgressBar(this), "progress");
    progress->setMaximumWidth(160);
    progress->setTextVisible(false);
    status = named(new QLabel(this), "status");
    connect(searchButton, &QPushButton::clicked, this, &SuggestWindow::searchRequested);
    connect(stopButton, &QPushButton::clicked, this, &SuggestWindow::stopRequested);
    auto* row = new QHBoxLayout;
    row->addWidget(searchButton);
    row->addWidget(stopButton);
    row->addWidget(progress);
    row->addWidget(status, 1);
    return row;
}

QWidget* SuggestWindow::makeChart(Prompts& prompts) {
    chart = named(new QCustomPlot(this), "fitChart");
    applyChartLook(chart);
    chart->xAxis->setLabel("ReZ, Ohm");
    chart->yAxis->setLabel("-ImZ, Ohm");
    // Few ticks: the chart is narrow and its numbers long.
    chart->xAxis->ticker()->setTickCount(4);
    chart->yAxis->ticker()->setTickCount(5);
    chart->setMinimumSize(360, 280);
    // Created before the fitted curve, so the fit's line is drawn on top of the measured circles.
    m_measuredCurve = curveOn(chart, QColor(0, 0x40, 0x80), true);
    m_fittedCurve = curveOn(chart, Qt::red, false);
    popupMenu = new ChartMenu(chart, prompts, "suggestion.png");
    // "Save Data": the ranked list as ferinax-cli suggest prints it.
    popupMenu->setSaveData({"Save Suggestions", "Suggestions", SaveDataFilter},
                           [this](std::ostream& out) {
                               // Reads m_result at the time of saving and writes every ranked
                               // candidate, not only the selected one.
                               writeSuggestionTable(out, m_result,
                                                    static_cast<int>(m_result.ranked.size()));
                           });
    return chart;
}

SuggestOptions SuggestWindow::options() const {
    SuggestOptions o;
    // Emptied first, so only the ticked kinds remain; with no box ticked the list stays empty.
    o.candidates.kinds.clear();
    for (const auto& [kind, check] : kindBoxes)
        if (check->isChecked()) o.candidates.kinds.push_back(kind);
    o.candidates.maxElements = largestBox->value();
    o.criterion = criterionBox->currentIndex() == 0 ? Criterion::Bic : Criterion::Aic;
    o.seconds = secondsBox->value();
    o.weighting = Weightings[weightingBox->currentIndex()];
    return o;
}

// The new spectrum is stored and the old result dropped before listResult(), which redraws the
// chart from both: the new points appear at once, without a fitted curve. A warning from the
// previous search is hidden as well.
void SuggestWindow::showSearching(const Spectrum& measured) {
    m_measured = measured;
    m_result = {};
    listResult();
    warning->setVisible(false);
    progress->setRange(0, 1);
    progress->setValue(0);
    status->setText("Checking the data...");
    setSearching(true);
}

void SuggestWindow::setProgress(int fitted, int total) {
    // A total of 0 would give the range 0 to 0, which Qt shows as a busy bar, so the upper end is
    // at least 1.
    progress->setRange(0, std::max(total, 1));
    progress->setValue(fitted);
    status->setText(QString("%1 of %2 candidates fitted").arg(fitted).arg(total));
}

void SuggestWindow::showResult(const Outcome<SuggestResult>& result) {
    // Must come before the rows are selected: showSelected() leaves the Use button disabled as
    // long as the Stop button is enabled.
    setSearching(false);
    // A refused search has no result to list, so only its message is shown, and m_result and the
    // table stay as they were.
    if (!result) {
        status->setText(QString::fromStdString(result.message()));
        return;
    }
    m_result = *result;
    // With 120 fits in 12.34 seconds the status reads "120 candidates fitted in 12.3 s"; a stopped
    // search shows the count without the time.
    const QString count = QString("%1 candidates fitted").arg(m_result.fitted);
    status->setText(m_result.stopped ? "Stopped: " + count + "; the best so far are listed"
                                     : count + QString(" in %1 s").arg(m_result.seconds, 0, 'f', 1));
    if (m_result.kkWarning)
        warning->setText("Lin-KK check: " + QString::fromStdString(*m_result.kkWarning) +
                         " The ranking may not describe the data.");
    // Set for each result, so the line disappears again when there is no warning, whatever text it
    // still holds.
    warning->setVisible(m_result.kkWarning.has_value());
    listResult();
    // Selecting the best candidate raises itemSelectionChanged, which draws its curve and enables
    // the Use button.
    if (table->rowCount() > 0) table->selectRow(0);
}

// Rebuilds the table from m_result in the order of ranked. Table sorting is not switched on, and
// selected() relies on that: a sorted view would break the match between row and index.
void SuggestWindow::listResult() {
    table->clearContents();
    table->setRowCount(static_cast<int>(m_result.ranked.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const Suggestion& s = m_result.ranked[row];
        table->setItem(row, Rank, cellItem(QString::number(row + 1)));
        QTableWidgetItem* circuit = cellItem(QString::fromStdString(s.candidate.cdc));
        circuit->setToolTip("Circuit code: " + QString::fromStdString(s.candidate.code));
        table->setItem(row, Circuit, circuit);
        table->setItem(row, K, cellItem(QString::number(s.fit.k)));
        table->setItem(row, Chi2, cellItem(shortNumberText(s.fit.chi2)));
        table->setItem(row, Aic, cellItem(shortNumberText(s.fit.criteria.aic)));
        table->setItem(row, Bic, cellItem(shortNumberText(s.fit.criteria.bic)));
        table->setItem(row, Flags, cellItem(QString::fromStdString(flagsText(s.fit.flags))));
    }
    // Called directly, so the chart and the Use button are brought up to date even when the table
    // signals no change of selection.
    showSelected();
}

// The pointer leads into m_result.ranked and is valid only until m_result is replaced, so it
// should not be kept beyond the current call.
const Suggestion* SuggestWindow::selected() const {
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty()) return nullptr;
    const int row = ranges.front().topRow();
    // m_result is replaced before the table is rebuilt, so a selected row may for a moment lie
    // beyond the new list; it then counts as no selection.
    if (row < 0 || row >= static_cast<int>(m_result.ranked.size())) return nullptr;
    return &m_result.ranked[row];
}

// The measured points, and the selected candidate's curve at the same frequencies.
void SuggestWindow::showSelected() {
    const Suggestion* s = selected();
    useButton->setEnabled(s != nullptr && !stopButton->isEnabled());
    setCurve(m_measuredCurve, m_measured);
    // Without a selection an empty spectrum stands in, and a curve that could not be computed is
    // replaced by one too; either way the previous fit is cleared and the measured points remain.
    const auto curve = s ? fittedCurveOf(*s, m_measured) : Outcome<Spectrum>(Spectrum{});
    setCurve(m_fittedCurve, curve ? *curve : Spectrum{});
    chart->rescaleAxes();
    chart->replot();
}

void SuggestWindow::setSearching(bool searching) {
    searchButton->setEnabled(!searching);
    stopButton->setEnabled(searching);
    progress->setVisible(searching);
    // The same condition as in showSelected(), so the button is right whether the search state or
    // the selection changed last.
    useButton->setEnabled(!searching && selected() != nullptr);
}

void SuggestWindow::closeEvent(QCloseEvent* event) {
    // Closing during a search sends the same request as the Stop button; the event then takes its
    // normal course without waiting for the search to end.
    if (stopButton->isEnabled()) emit stopRequested();
    QWidget::closeEvent(event);
}

} // namespace ferinax::ui
