/*
 * Captures the workspace's model, limits and fit settings as plain data and builds a fit's table
 * and settings from them again. seriesTemplateOf reads the table; fitTemplateOf goes the other way
 * by replaying the circuit code into a new circuit, letting EnterModel create the table rows and
 * then overwriting their cells. Rows are matched by position alone, so t.rows must stay in table
 * order.
 */
#include "core/SeriesTemplate.h"

#include "core/ControlSettings.h"
#include "core/Workspace.h"
#include "model/Circuit.h"

namespace ferinax::core {

// Compares the settings field by field; `fragment` is left out, and seriesTemplateOf clears it.
bool SeriesTemplate::operator==(const SeriesTemplate& other) const {
    const FitSettings& a = settings;
    const FitSettings& b = other.settings;
    return circuitCode == other.circuitCode && UParamCount == other.UParamCount &&
           rows == other.rows && a.FitAlgorithm == b.FitAlgorithm &&
           a.FitFunction == b.FitFunction && a.iterations == b.iterations &&
           a.powellIterations == b.powellIterations && a.plusPoints == b.plusPoints &&
           a.triesLimit == b.triesLimit && a.UParamCount == b.UParamCount &&
           a.ReFormula == b.ReFormula && a.ImFormula == b.ImFormula &&
           a.decimalSeparator == b.decimalSeparator;
}

SeriesTemplate seriesTemplateOf(const Workspace& ws) {
    SeriesTemplate t;
    t.circuitCode = ws.circuit.CircuitCode();
    t.UParamCount = ws.UParamCount;
    for (int row = 1; row <= ws.table.parameterRows(); ++row) {
        // Leading blanks are cut off, so " R1" gives "R1". For a label of blanks only, the search
        // returns npos, and min brings it down to size(), where substr gives an empty string
        // instead of throwing.
        const std::string& label = ws.table.cell(TableColumn::Name, row);
        t.rows.push_back({label.substr(std::min(label.find_first_not_of(' '), label.size())),
                          ws.table.cell(TableColumn::Upper, row),
                          ws.table.cell(TableColumn::Lower, row),
                          ws.table.cell(TableColumn::Result, row), ws.table.isFixed(row)});
    }
    t.settings = fitSettingsOf(ws.controls, ws);
    t.settings.fragment.reset();
    return t;
}

Outcome<FitTemplate> fitTemplateOf(const SeriesTemplate& t) {
    Circuit circuit;
    if (auto replayed = ReplayCircuitCode(t.circuitCode, circuit); !replayed)
        return fail(replayed.message());
    FitTemplate result;
    result.table.setColumnCount(ParameterTable::FittingColumns);
    if (!EnterModel(circuit, t.UParamCount, true, result.table, result.form))
        return fail("The series' template has no circuit to fit");
    // Checked before the loop, which could otherwise address rows the circuit does not have or
    // leave some of them unfilled.
    if (result.table.parameterRows() != static_cast<int>(t.rows.size()))
        return fail("The series' template has " + std::to_string(t.rows.size()) +
                    " parameters; its circuit has " + std::to_string(result.table.parameterRows()));
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        // Table rows count from 1, so t.rows[0] fills row 1.
        const int row = static_cast<int>(i) + 1;
        result.table.setCell(TableColumn::Upper, row, t.rows[i].upper);
        result.table.setCell(TableColumn::Lower, row, t.rows[i].lower);
        result.table.setCell(TableColumn::Result, row, t.rows[i].start);
        if (t.rows[i].fixed) result.table.setFixed(row, true);
    }
    result.settings = t.settings;
    result.formulaSeparator = t.settings.decimalSeparator;
    return result;
}

} // namespace ferinax::core
