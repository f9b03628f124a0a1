// Project files: the reader with its check (the circuit code replayed on a scratch circuit), as
// "Open Project" runs it before anything changes; a project that passes is written again and
// opened on a workspace as ferinax-cli's --project opens it (no window).
#include <sstream>

#include "FuzzChecks.h"
#include "core/ProjectCommands.h"
#include "core/WorkspaceHost.h"
#include "data/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ferinax;
    const auto project = core::parseProject(fuzz::textOf(data, size));
    if (!project) {
        fuzz::require(project.message() == "Invalid data file", "an unexpected project message",
                      project.message());
        return 0;
    }
    const Project& p = *project;
    fuzz::require(!p.table.full || p.table.columnCount == 2 || p.table.columnCount == 6,
                  "a table of a column count the grid cannot show");
    for (const ProjectTableRow& row : p.table.rows)
        fuzz::require(static_cast<int>(row.cells.size()) == p.table.columnCount - 1,
                      "a table row of the wrong width");
    if (p.fitBounds)
        fuzz::require(p.fitBounds->lower >= 1 && p.fitBounds->lower < p.fitBounds->upper &&
                          static_cast<std::size_t>(p.fitBounds->upper) <= p.experimental.size(),
                      "fit bounds outside the measured spectrum");
    std::ostringstream out;
    writeProject(out, p);

    core::Workspace ws;
    core::WorkspaceHost host(ws);
    const Status applied = core::applyProject(ws, p, host);
    fuzz::require(applied.ok(), "a checked project that cannot be opened", applied.message());
    return 0;
}
