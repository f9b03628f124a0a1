#include "ui/controllers/SuggestController.h"

#include <QAction>
#include <QRadioButton>
#include <array>

#include "core/CircuitTextCommands.h"
#include "core/suggest/SuggestionUse.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ImpForm.h"
#include "ui/Prompts.h"
#include "ui/SuggestRunner.h"
#include "ui/SuggestWindow.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

SuggestController::SuggestController(TImpForm& window)
    : QObject(&window), m_window(window), m_suggest(new SuggestWindow(&window, window.prompts())),
      m_runner(new SuggestRunner(this)) {
    connect(window.SuggestCircuit1, &QAction::triggered, this,
            &SuggestController::SuggestCircuit1Click);
    connect(m_suggest, &SuggestWindow::searchRequested, this, &SuggestController::search);
    connect(m_suggest, &SuggestWindow::stopRequested, m_runner, &SuggestRunner::stop);
    connect(m_suggest, &SuggestWindow::useRequested, this, &SuggestController::useSelected);
    connect(m_runner, &SuggestRunner::progressed, m_suggest, &SuggestWindow::setProgress);
    connect(m_runner, &SuggestRunner::finished, m_suggest, &SuggestWindow::showResult);
}

void SuggestController::SuggestCircuit1Click() {
    showWithoutActivating(m_suggest);
    m_suggest->activateWindow();
}

// core::suggest::suggestCircuits runs on the runner's thread over a copy of the measured
// spectrum; its end comes back through SuggestRunner::finished.
void SuggestController::search() {
    if (m_runner->running()) return;
    const Spectrum& measured = m_window.workspace().ExperimentalSpectrum;
    m_suggest->showSearching(measured);
    m_runner->run(measured, m_suggest->options());
}

// The circuit replayed on the board, then its fitted values and their limits in the table, then
// "Fit Model" with the search's weighting from there: what a fit by hand would show (the fitted
// curve, the errors, the statistics), the values refined from the suggestion's.
// The board takes a model only while "Library of Models" may place one (not during a fit).
void SuggestController::useSelected() {
    const core::suggest::Suggestion* chosen = m_suggest->selected();
    if (!chosen) return;
    core::Workspace& ws = m_window.workspace();
    if (!ws.commands.enabled(core::Command::Library1)) {
        m_window.prompts().message("The circuit cannot be placed on the board now.");
        return;
    }
    if (auto replayed = m_window.replayCircuitCode(chosen->candidate.code); !replayed) {
        m_window.prompts().message(QString::fromStdString(replayed.message()));
        return;
    }
    core::applyParameterSettings(ws.table, ws.fittingMode(),
                                 core::suggest::tableSettingsOf(*chosen));
    m_window.parameterTable().refreshTable();
    const std::array<QRadioButton*, 3> weightings = {m_window.RadioButton1, m_window.RadioButton2,
                                                     m_window.RadioButton3};
    weightings[static_cast<std::size_t>(m_suggest->result().weighting) - 1]->setChecked(true);
    m_window.FitModel1->trigger();
}

} // namespace ferinax::ui
