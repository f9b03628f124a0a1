// TImpForm: the chart's two menus (the graph menu on a double click, zoom and size on the right
// button), the point read-out and the enlarged chart.
#include "ui/ImpForm.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

#include "common/NumberText.h"
#include "ui/ChartCurve.h"
#include "ui/ChartLook.h"
#include "ui/ChartZoom.h"
#include "ui/GraphSettings.h"
#include "ui/HelpBadge.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/EditController.h"

namespace ferinax::ui {

// Connects the chart's menu actions and mouse signals, and answers them. A click on the plot
// arrives as a curve and a point index; seriesClicked picks the handler for that curve, which
// looks up the frequency and hands it to showPoint for the labels. Zooming goes through ChartZoom,
// whose callbacks ask the main chart to change or restore its view. Enlarging the chart keeps its
// old geometry in m_keptGeometry, and the matching minimise command puts it back. The chart, its
// prompts and the menu actions must exist before connectGraph runs.
void TImpForm::connectGraph() {
    PageControl2 = new GraphSettings(*mainChart, *m_prompts, m_ws, Chart1);
    connect(GraphSettings1, &QAction::triggered, this, [this] {
        PageControl2->show();
        PageControl2->raise();
    });
    m_zoom = new ChartZoom(
        Chart1, [this](const core::PlotRanges& ranges) { mainChart->zoomTo(ranges); },
        [this] { mainChart->restoreView(); });
    connect(CopyToClipboard2, &QAction::triggered, this, [this] { copyChartToClipboard(Chart1); });
    connect(SavePicture1, &QAction::triggered, this, &TImpForm::SavePicture1Click);
    connect(Allowzoom1, &QAction::triggered, this, &TImpForm::Allowzoom1Click);
    connect(Disablezoom1, &QAction::triggered, this, &TImpForm::Disablezoom1Click);
    connect(Maximize2, &QAction::triggered, this, &TImpForm::Maximize2Click);
    connect(Minimize2, &QAction::triggered, this, &TImpForm::Minimize2Click);
    // Unlike triggered, toggled also fires when code changes the check mark, so the axes follow
    // the action however it is set.
    connect(EqualAxes1, &QAction::toggled, this, [this](bool on) { mainChart->setEqualAxes(on); });
    connect(Chart1, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable* curve, int index, QMouseEvent*) {
                seriesClicked(curve, index);
            });
    // A double click on the experimental curve is passed on as another click on the same point. In
    // delete mode that would take out a second point, hence the test of SpeedButton7.
    connect(Chart1, &QCustomPlot::plottableDoubleClick, this,
            [this](QCPAbstractPlottable* curve, int index, QMouseEvent*) {
                // The first click of the two has deleted the point already.
                if (curve == Series1->graphable() && !SpeedButton7->isChecked())
                    Series1Click(index);
            });
}

void TImpForm::SavePicture1Click() {
    const auto chosen = m_prompts->saveFile(QString::fromStdString(m_ws.DataFolder), "Spectra.png",
                                            ChartPictureFilter);
    // A cancelled dialog ends the command silently; a failed save is reported below.
    if (!chosen) return;
    if (auto saved = saveChartPicture(Chart1, *chosen); !saved)
        m_prompts->message(QString::fromStdString(saved.message()));
}

void TImpForm::Allowzoom1Click() {
    m_zoom->setEnabled(true);
    // The two zoom actions swap places, so the menu offers just the one that would change the
    // present state.
    Allowzoom1->setVisible(false);
    Disablezoom1->setVisible(true);
}

void TImpForm::Disablezoom1Click() {
    m_zoom->setEnabled(false);
    Allowzoom1->setVisible(true);
    Disablezoom1->setVisible(false);
}

// The chart fills the window; what it covers is hidden and the board and plot share one slot
// for the geometry they had.
void TImpForm::Maximize2Click() {
    // Must be read before the chart is resized, because Minimize2Click restores this value. Hiding
    // Maximize2 below keeps a second click from replacing it with the enlarged geometry.
    m_keptGeometry = Chart1->geometry();
    Chart1->setGeometry(centralWidget()->rect());
    // The chart's title and its three point buttons are not among the companions hidden next;
    // raising the chart is what covers them.
    Chart1->raise();
    setChartCompanionsVisible(false);
    Maximize2->setVisible(false);
    Minimize2->setVisible(true);
    mainChart->redraw();
}

void TImpForm::Minimize2Click() {
    Chart1->setGeometry(m_keptGeometry);
    setChartCompanionsVisible(true);
    Maximize2->setVisible(true);
    Minimize2->setVisible(false);
    mainChart->redraw();
}

void TImpForm::setChartCompanionsVisible(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{Panel3, ScrollBox1, ToolBar1, GroupBox2,
                                                      Panel5, Panel7, Panel9, Panel10})
        w->setVisible(visible);
    // Set before the event goes out, so whatever reacts to it finds the flag in its new state.
    m_ws.plotMaximised = !visible;
    commandEvent(visible ? core::CommandEvent::PlotRestored : core::CommandEvent::PlotMaximised);
}

void TImpForm::seriesClicked(QCPAbstractPlottable* curve, int index) {
    if (curve == Series1->graphable()) Series1Click(index);
    if (curve == Series2->graphable()) Series2Click(index);
    if (curve == Series3->graphable()) Series3Click(index);
}

// The read-out of a clicked point: its plotted X and Y, and in the Nyquist view its frequency.
void TImpForm::showPoint(ChartCurve* curve, int index, std::optional<double> hertz) {
    if (!SpeedButton8->isChecked()) return;
    const core::CurvePoints points = curve->points();
    // The index comes from the mouse event, so it is checked against the curve's present points
    // before it is used; an index outside them shows nothing.
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    const char separator = m_ws.decimalSeparator();
    auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->adjustSize();
    };
    const auto i = static_cast<std::size_t>(index);
    show(Label34, "X = " + QString::fromStdString(shortNumber(points.x[i], separator)));
    show(Label35, "Y = " + QString::fromStdString(shortNumber(points.y[i], separator)));
    // The view is recognised by its axis title, so this text must stay equal to the one set for
    // the Nyquist view.
    const bool nyquist = mainChart->bottomTitle() == "ReZ, Ohm";
    if (nyquist && hertz)
        show(Label51, "Freq = " + QString::fromStdString(shortNumber(*hertz, separator)));
}

void TImpForm::Series1Click(int index) {
    // Deleting wins over reading: with both buttons down the point goes and no coordinates are
    // shown.
    if (SpeedButton7->isChecked()) return m_edits->deletePoint(index);
    const Spectrum& measured = measuredCurveSpectrum();
    const auto i = static_cast<std::size_t>(index);
    showPoint(Series1, index,
              i < measured.size() ? std::optional(hertzFrequency(measured.frequency[i]))
                                  : std::nullopt);
}

// A fitted point belongs to the experimental point of the same index in the spectrum the fit saw.
void TImpForm::Series2Click(int index) {
    const Spectrum& fitted = m_ws.ExperimentalSpectrum;
    const auto i = static_cast<std::size_t>(index);
    showPoint(Series2, index,
              i < fitted.size() ? std::optional(hertzFrequency(fitted.frequency[i]))
                                : std::nullopt);
}

void TImpForm::Series3Click(int index) {
    const Spectrum& simulated = m_ws.SimulatedSpectrum;
    const auto i = static_cast<std::size_t>(index);
    // Simulated frequencies reach the read-out as stored, while those of the other two curves pass
    // through hertzFrequency first.
    showPoint(Series3, index,
              i < simulated.size() ? std::optional(simulated.frequency[i]) : std::nullopt);
}

} // namespace ferinax::ui
