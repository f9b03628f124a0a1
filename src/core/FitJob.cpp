/*
 * Carries a fit through preparation, running and keeping, working on the job's own copy of the
 * parameter table. Whether starting points were prepared decides which minimiser route run takes,
 * and the result waits in the job until finish moves it into the workspace.
 */
#include "core/FitJob.h"

#include "core/FitCommands.h"

namespace ferinax::core {

Outcome<FitJob> FitJob::prepare(Workspace& ws, const FitSettings& settings, const FitPlan& plan,
                                std::optional<ManyStartsOptions> manyStarts) {
    FitJob job(settings, plan, ws.table);
    if (manyStarts) {
        // The starts are drawn against the job's table copy, the same one that run works on later.
        auto starts = ferinax::prepareManyStarts(
            settings, plan, {ws.engine, ws.form, job.m_table, ws.ExperimentalSpectrum, ws.formulas},
            *manyStarts);
        if (!starts) return fail(starts.message());
        job.m_manyStarts = manyStarts;
        job.m_starts = std::move(*starts);
    }
    return job;
}

void FitJob::run(Workspace& ws, ManyStartsControl* control) {
    const FitContext context{ws.engine, ws.form, m_table, ws.ExperimentalSpectrum, ws.formulas};
    if (!m_starts) {
        m_result = runFit(m_settings, m_plan, context);
        return;
    }
    ManyStartsResult runs =
        runManyStartsJob(*m_starts, ws.form, ws.ExperimentalSpectrum, *m_manyStarts, control);
    m_result = ferinax::finishManyStarts(m_settings, m_plan, context, std::move(runs));
}

Outcome<FitResult> FitJob::finish(Workspace& ws) {
    // The table goes back first because keepFitResult reads the parameter names from it. Both
    // members are moved from, so a job is finished once.
    ws.table = std::move(m_table);
    return keepFitResult(ws, std::move(m_result));
}

} // namespace ferinax::core
