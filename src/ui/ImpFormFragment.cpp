// TImpForm: fragmentary analysis. The fits and tests see the run of points between the two scroll
// bars inside the chart, while the experimental curve keeps showing the whole spectrum with two
// markers at the run's ends.
#include "ui/ImpForm.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>
#include <qcustomplot.h>

#include "core/CurveCommands.h"
#include "core/FragmentCommands.h"
#include "ui/ChartCurve.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/EditController.h"
#include "ui/ResidualsWindow.h"

namespace ferinax::ui {


void TImpForm::connectFragmentControls() {
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TImpForm::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TImpForm::ScrollBar2Change);
    connect(Button5, &QPushButton::clicked, this, &TImpForm::Button5Click);
    connect(Partialanalysis1, &QAction::triggered, this, &TImpForm::Partialanalysis1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TImpForm::Partialanalysis1Click);
}

// The scroll bars take the bounds without running their reactions.
void TImpForm::setFragmentScrollBars(const FragmentBounds& bounds) {
    const int M = static_cast<int>(m_ws.FullSpectrum.size());
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        const QSignalBlocker quiet(bar);
        bar->setRange(1, M);
    }
    const QSignalBlocker quiet1(ScrollBar1), quiet2(ScrollBar2);
    ScrollBar1->setValue(bounds.lower);
    ScrollBar2->setValue(bounds.upper);
}

void TImpForm::Partialanalysis1Click() {
    if (auto entered = core::enterFragment(m_ws); !entered)
        return m_prompts->message(QString::fromStdString(entered.message()));
    showFragmentControls();
}

void TImpForm::showFragmentControls() {
    setFragmentScrollBars(m_ws.fragment);
    Series4->clear();
    Series5->clear();
    m_charts->placeFragmentMarkers(Series1->points());
    placeFragmentControls();
    setFragmentControlsVisible(true);
    m_charts->endPointModes();
    commandEvent(core::CommandEvent::FragmentStarted);
    m_edits->updateUndoCommands();
    mainChart->redraw();
}

void TImpForm::ScrollBar1Change() {
    const FragmentBounds before = m_ws.fragment;
    const FragmentBounds now = core::moveLowerBound(m_ws, ScrollBar1->value());
    {
        // The bound rules may have pushed the lower bound back below the upper one.
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setValue(now.lower);
    }
    if (now != before) fragmentMoved();
}

void TImpForm::ScrollBar2Change() {
    const FragmentBounds before = m_ws.fragment;
    const FragmentBounds now = core::moveUpperBound(m_ws, ScrollBar2->value());
    {
        const QSignalBlocker quiet(ScrollBar2);
        ScrollBar2->setValue(now.upper);
    }
    if (now != before) fragmentMoved();
}

// The markers follow the bounds; the residuals of the last fit no longer match the fragment.
void TImpForm::fragmentMoved() {
    m_charts->placeFragmentMarkers(Series1->points());
    m_ws.fitOutOfDate = true;
    commandEvent(core::CommandEvent::FragmentMoved);
    mainChart->redraw();
}

void TImpForm::Button5Click() {
    if (core::endFragmentaryAnalysis(m_ws)) showFragmentEnded();
}

void TImpForm::showFragmentEnded() {
    {
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setValue(1);
    }
    if (m_windows.Residuals) {
        m_windows.Residuals->clearBars();
        m_windows.Residuals->close();
    }
    setFragmentControlsVisible(false);
    Series4->clear();
    Series5->clear();
    if (!m_ws.present.fitted) {
        const QScopedValueRollback reported(m_curvesReported, true);
        Series2->clear();
    }
    m_edits->updateUndoCommands();
    mainChart->redraw();
}

} // namespace ferinax::ui
