/*
 * Keeps the parameter grid as text, with the tick and the saved limits of each row in arrays
 * parallel to the cells. BuildParameterTable sizes the grid from the expression's kind counts,
 * clears the ticks and fills the rows in the kind order in which the element formulas read the
 * parameter vector. Row 0 is the header, so a row index is the parameter's index plus one.
 */
#include "model/ParameterTable.h"

namespace ferinax {

using namespace TableColumn;

ParameterTable::ParameterTable() {
    setRowCount(2);
    writeSimulationHeaders();
}

void ParameterTable::setRowCount(int rows) {
    m_cells.resize(rows);
    m_fixed.resize(rows, false);
    m_savedLimits.resize(rows);
}

void ParameterTable::writeFittingHeaders(std::string_view errorHeader) {
    m_cells[0] = {"Parameters", "Upper Limit", "Lower Limit", "Result/In.Val.",
                  std::string(errorHeader), "Fix"};
}

void ParameterTable::writeSimulationHeaders() {
    m_cells[0][Name] = "Parameters";
    m_cells[0][Upper] = "Values";
}

void ParameterTable::setFixed(int row, bool fixed) {
    // A second tick would save limits that already equal the result and lose the real ones.
    if (fixed == m_fixed[row]) return;
    m_fixed[row] = fixed;
    auto& cells = m_cells[row];
    if (fixed) {
        m_savedLimits[row] = {cells[Upper], cells[Lower]};
        cells[Upper] = cells[Result];
        cells[Lower] = cells[Result];
    } else {
        cells[Upper] = m_savedLimits[row].first;
        cells[Lower] = m_savedLimits[row].second;
    }
}

void ParameterTable::untickAll() { m_fixed.assign(m_fixed.size(), false); }

void ParameterTable::editCell(int column, int row, std::string text) {
    auto& cells = m_cells[row];
    cells[column] = std::move(text);
    // For a fixed row, text typed into a limit is replaced by the result; the saved limits stay as
    // they were at the tick.
    if (!hasParameterRows() || row == 0 || !m_fixed[row]) return;
    if (column == Upper || column == Lower) {
        cells[column] = cells[Result];
    } else if (column == Result) {
        cells[Upper] = cells[Result];
        cells[Lower] = cells[Result];
    }
}

void ParameterTable::clearParameters() {
    // setRowCount keeps the texts of the rows that survive, so row 1 has to be emptied here.
    for (int row = 1; row < rowCount(); ++row) m_cells[row].fill(std::string());
    setRowCount(2);
    untickAll();
}

KindCounts BuildParameterTable(ParameterTable& table, std::string_view CircuitExpression,
                               int UParamCount, bool fittingMode) {
    const KindCounts KindCount = countKinds(CircuitExpression);
    const int count = ParamCount(KindCount, UParamCount);
    if (fittingMode) table.writeFittingHeaders("  Error %");
    table.setRowCount(count + 1);
    table.untickAll();

    const bool twoColumns = table.columnCount() == ParameterTable::SimulationColumns;
    int row = 1;
    auto writeRow = [&](const ParameterDefaults& defaults, int number) {
        table.setCell(Name, row, defaults.stem + std::to_string(number));
        table.setCell(Upper, row, twoColumns ? defaults.value : defaults.upperLimit);
        if (fittingMode) {
            table.setCell(Lower, row, defaults.lowerLimit);
            table.setCell(Result, row, defaults.initial);
        }
        ++row;
    };
    for (ElementKind kind : AllKinds) {
        const KindInfo& info = kindInfo(kind);
        for (int k = 1; k <= KindCount[kindOrder(kind)]; ++k) {
            // U numbers its rows by parameter, the other kinds by element: two elements of a
            // two-parameter kind give stems numbered 1, 1, 2, 2.
            if (kind == ElementKind::U) {
                for (int p = 1; p <= UParamCount; ++p) writeRow(info.parameters[0], p);
                continue;
            }
            for (int p = 0; p < info.parameterCount; ++p) writeRow(info.parameters[p], k);
        }
    }
    return KindCount;
}

} // namespace ferinax
