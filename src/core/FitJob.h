#pragma once
// A fit taken off the caller's thread, in three steps:
//
//   1. FitJob::prepare, on the caller's thread: the parameter table copied and, for a fit from
//      many starts, the starting points drawn.
//   2. run, on one other thread: the minimiser on the job's copy of the table with the
//      workspace's engine, formulas, circuit and spectrum. Meanwhile the caller leaves those four
//      alone; Stop is the engine's StopRequested (and the control's, for many starts), which may be
//      set from any thread.
//   3. finish, on the caller's thread again: the table back and the results kept in the
//      workspace, as core::fit keeps them.

#include <optional>

#include "common/Outcome.h"
#include "core/Workspace.h"
#include "fit/FitCommand.h"

namespace ferinax::core {

class FitJob {
  public:
    // Fails only for many starts, with the message of their preparation.
    static Outcome<FitJob> prepare(Workspace& ws, const FitSettings& settings, const FitPlan& plan,
                                   std::optional<ManyStartsOptions> manyStarts = std::nullopt);

    // The minimiser and the fit's steps after it. `control` (may be null) watches and stops the
    // starts of a fit from many starts.
    void run(Workspace& ws, ManyStartsControl* control = nullptr);

    // The result of run, kept in the workspace.
    Outcome<FitResult> finish(Workspace& ws);

    const std::optional<ManyStartsOptions>& manyStarts() const { return m_manyStarts; }

  private:
    FitJob(const FitSettings& settings, const FitPlan& plan, ParameterTable table)
        : m_settings(settings), m_plan(plan), m_table(std::move(table)) {}

    FitSettings m_settings;
    FitPlan m_plan;
    ParameterTable m_table;
    std::optional<ManyStartsOptions> m_manyStarts;
    std::optional<ManyStartsJob> m_starts;
    Outcome<FitResult> m_result = fail("The fit has not run");
};

} // namespace ferinax::core
