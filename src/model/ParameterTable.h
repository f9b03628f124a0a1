#pragma once
// The text grid of circuit parameters: header row 0, then one row per parameter in vector order.
// Every cell holds text; commands parse the numbers when they read them.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ElementKind.h"

namespace ferinax {

namespace TableColumn {
inline constexpr int Name = 0;
inline constexpr int Upper = 1; // "Values" in the Simulation layout
inline constexpr int Lower = 2;
inline constexpr int Result = 3;
inline constexpr int Error = 4;
inline constexpr int Fix = 5;
} // namespace TableColumn

class ParameterTable {
public:
    static constexpr int FittingColumns = 6;
    static constexpr int SimulationColumns = 2;
    static constexpr int MaxColumns = 6;

    // Start state: Simulation layout, header row and one empty row.
    ParameterTable();

    int rowCount() const { return static_cast<int>(m_cells.size()); }
    int columnCount() const { return m_columnCount; }
    // Columns 2 to 5 keep their texts while the Simulation layout hides them.
    void setColumnCount(int columns) { m_columnCount = columns; }
    void setRowCount(int rows);

    const std::string& cell(int column, int row) const { return m_cells[row][column]; }
    void setCell(int column, int row, std::string text) { m_cells[row][column] = std::move(text); }

    // More than the header row and one blank row.
    bool hasParameterRows() const { return rowCount() > 2; }
    int parameterRows() const { return rowCount() - 1; }

    void writeFittingHeaders(std::string_view errorHeader);
    void writeSimulationHeaders();

    // Fix check box of a parameter row. Ticking keeps the limits in SavedLimits and sets both
    // limits to the row's value; unticking writes the kept limits back.
    bool isFixed(int row) const { return m_fixed[row]; }
    void setFixed(int row, bool fixed);
    // Rebuilding creates a fresh, unticked box for every row.
    void untickAll();
    const std::pair<std::string, std::string>& savedLimits(int row) const { return m_savedLimits[row]; }

    // A cell edited by the user: the limits of a fixed row always follow its value.
    void editCell(int column, int row, std::string text);

    // "Clear Model": every cell below the header emptied, two rows, column count kept.
    void clearParameters();

private:
    std::vector<std::array<std::string, MaxColumns>> m_cells;
    std::vector<bool> m_fixed;
    std::vector<std::pair<std::string, std::string>> m_savedLimits;
    int m_columnCount = SimulationColumns;
};

// Recounts the kinds of the expression and rewrites every row with the default texts. In the
// Fitting mode the six headers are written and columns 2 and 3 are filled; column 1 takes the
// default of the table's current column count. Returns the KindCount values.
KindCounts BuildParameterTable(ParameterTable& table, std::string_view CircuitExpression,
                               int UParamCount, bool fittingMode);

} // namespace ferinax
