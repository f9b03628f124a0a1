#pragma once
// What a series is fitted with, in the words a series file keeps: the board's circuit code, the
// U parameter count, the table's rows (limits, starting values, Fix marks) and the fit's
// settings. A template for core::fitFiles is made from it the way ferinax-cli makes one, so the
// window's series fit and `ferinax-cli batch` start from the same table.

#include <string>
#include <vector>

#include "common/Outcome.h"
#include "core/BatchFitting.h"

namespace ferinax::core {

class Workspace;

struct TemplateRow {
    std::string name;
    std::string upper;
    std::string lower;
    std::string start; // the Result column: where the fit starts
    bool fixed = false;

    bool operator==(const TemplateRow&) const = default;
};

struct SeriesTemplate {
    std::string circuitCode;
    int UParamCount = 1;
    std::vector<TemplateRow> rows;
    FitSettings settings; // without a fragment: a series fits whole files

    bool operator==(const SeriesTemplate& other) const;
};

// The board's circuit, the table and the settings controls of the workspace.
SeriesTemplate seriesTemplateOf(const Workspace& ws);

// The circuit replayed and entered in the Fitting layout, then the rows' texts and Fix marks.
// A circuit that cannot be replayed, or rows that do not match it, give the message.
Outcome<FitTemplate> fitTemplateOf(const SeriesTemplate& t);

} // namespace ferinax::core
