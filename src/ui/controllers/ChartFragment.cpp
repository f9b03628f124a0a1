// ChartController: fragmentary analysis. The fits and tests see the run of points between the two
// scroll bars inside the chart, while the experimental curve keeps showing the whole spectrum
// with two markers at the run's ends.
#include "ui/controllers/ChartController.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <qcustomplot.h>

#include "core/CurveCommands.h"
#include "core/FragmentCommands.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/ResidualsWindow.h"
#include "ui/controllers/EditController.h"

namespace ferinax::ui {

// Both scroll bars report through valueChanged, which also fires when code sets the value, so any
// method here that moves a bar blocks its signals first. The menu action and SpeedButton3 share
// one slot.
void ChartController::connectFragmentControls() {
    TImpForm& w = m_window;
    connect(w.ScrollBar1, &QScrollBar::valueChanged, this, &ChartController::ScrollBar1Change);
    connect(w.ScrollBar2, &QScrollBar::valueChanged, this, &ChartController::ScrollBar2Change);
    connect(w.Button5, &QPushButton::clicked, this, &ChartController::Button5Click);
    connect(w.Partialanalysis1, &QAction::triggered, this, &ChartController::Partialanalysis1Click);
    connect(w.SpeedButton3, &QToolButton::clicked, this, &ChartController::Partialanalysis1Click);
}

// The scroll bars take the bounds without running their reactions.
void ChartController::setFragmentScrollBars(const FragmentBounds& bounds) {
    // Positions count from 1 to the size of the full spectrum, not of the fragment. ws.fragment
    // must already hold the bounds to be shown.
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const int M = static_cast<int>(ws.FullSpectrum.size());
    for (QScrollBar* bar : {w.ScrollBar1, w.ScrollBar2}) {
        // setRange clamps the current value. A bar left at 80 by a longer spectrum drops to 50
        // when M is 50, and without the blocker that jump would run its slot and move a bound in
        // the workspace.
        const QSignalBlocker quiet(bar);
        bar->setRange(1, M);
    }
    // The blockers of the loop ended with each pass, so the bars need new ones before their values
    // are set.
    const QSignalBlocker quiet1(w.ScrollBar1), quiet2(w.ScrollBar2);
    w.ScrollBar1->setValue(bounds.lower);
    w.ScrollBar2->setValue(bounds.upper);
}

void ChartController::Partialanalysis1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    // A refused entry shows the core's message and leaves the window as it was.
    if (auto entered = core::enterFragment(ws); !entered)
        return w.prompts().message(QString::fromStdString(entered.message()));
    showFragmentControls();
}

// Shows a fragment the workspace already holds and changes none of its bounds. The markers are
// cleared before they are placed, so calling this again leaves no old ones behind.
void ChartController::showFragmentControls() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    setFragmentScrollBars(ws.fragment);
    w.Series4->clear();
    w.Series5->clear();
    placeFragmentMarkers(w.Series1->points());
    w.placeFragmentControls();
    w.setFragmentControlsVisible(true);
    endPointModes();
    w.commandEvent(core::CommandEvent::FragmentStarted);
    w.edits().updateUndoCommands();
    w.mainChart->redraw();
}

// The bar only proposes a value and moveLowerBound decides. With an upper bound of 20 and the bar
// dragged to 25, the bar jumps to whatever lower bound the core returns.
void ChartController::ScrollBar1Change() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const FragmentBounds before = ws.fragment;
    const FragmentBounds now = core::moveLowerBound(ws, w.ScrollBar1->value());
    {
        // The bound rules may have pushed the lower bound back below the upper one.
        const QSignalBlocker quiet(w.ScrollBar1);
        w.ScrollBar1->setValue(now.lower);
    }
    // Compares the bounds from before and after, not the bar's value, so a drag that the core
    // turns back entirely does not mark the fit as out of date.
    if (now != before) fragmentMoved();
}

void ChartController::ScrollBar2Change() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const FragmentBounds before = ws.fragment;
    const FragmentBounds now = core::moveUpperBound(ws, w.ScrollBar2->value());
    {
        // Writing the accepted bound back would otherwise call this slot again from within itself.
        const QSignalBlocker quiet(w.ScrollBar2);
        w.ScrollBar2->setValue(now.upper);
    }
    if (now != before) fragmentMoved();
}

// The markers follow the bounds; the residuals of the last fit no longer match the fragment.
void ChartController::fragmentMoved() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    placeFragmentMarkers(w.Series1->points());
    // Set before the event goes out, so whatever reacts to it already finds the fit marked.
    ws.fitOutOfDate = true;
    w.commandEvent(core::CommandEvent::FragmentMoved);
    w.mainChart->redraw();
}

void ChartController::Button5Click() {
    // The window changes only when the core reports that it ended an analysis. The commands that
    // clear the experimental or the fitted curve call this too, whether or not a fragment is
    // active.
    if (core::endFragmentaryAnalysis(m_window.workspace())) showFragmentEnded();
}

// Expects the core to have ended the analysis already, and only brings the window in line with it.
void ChartController::showFragmentEnded() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    {
        // Unblocked, the return to 1 would run ScrollBar1Change and move the lower bound of a
        // fragment that has already ended.
        const QSignalBlocker quiet(w.ScrollBar1);
        w.ScrollBar1->setValue(1);
    }
    // The pointer can be null, so it is tested before the bars are cleared and the window closed.
    if (w.windows().Residuals) {
        w.windows().Residuals->clearBars();
        w.windows().Residuals->close();
    }
    w.setFragmentControlsVisible(false);
    w.Series4->clear();
    w.Series5->clear();
    // The fitted curve stays if the workspace still has a fitted spectrum. Otherwise it is emptied
    // through drawReported, because the core command has already reported that change.
    if (!ws.present.fitted) drawReported([&w] { w.Series2->clear(); });
    w.edits().updateUndoCommands();
    w.mainChart->redraw();
}

} // namespace ferinax::ui
