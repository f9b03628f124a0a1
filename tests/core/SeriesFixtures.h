#pragma once
// A series of three measured spectra and the template the series tests fit it with.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/BatchFitting.h"
#include "core/SeriesTemplate.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "support/BatchRowBits.h"

namespace ferinax::test {

inline const std::vector<std::string>& seriesDataNames() {
    static const std::vector<std::string> names = {
        "impedancepy_exampleData_57pt_negImZ.txt",
        "impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt", "impedancepy_exampleData_66pt.txt"};
    return names;
}

// A circuit of three elements and a Warburg (five parameters) with the table "Enter Model" makes,
// the starting values typed into its Result column: LevMarq fits each of the three spectra.
inline core::SeriesTemplate batterySeriesTemplate() {
    core::SeriesTemplate t;
    t.circuitCode = "R*0-P-1-1*1-R-2-2*2-W-1-3*";
    Circuit circuit;
    EXPECT_TRUE(ReplayCircuitCode(t.circuitCode, circuit).ok());
    ParameterTable table;
    table.setColumnCount(ParameterTable::FittingColumns);
    CircuitForm form;
    EXPECT_TRUE(EnterModel(circuit, 1, true, table, form));
    const std::vector<std::string> starts = {"0.015", "0.01", "0.002", "1.0", "0.8"};
    for (int row = 1; row <= table.parameterRows(); ++row) {
        const std::string& label = table.cell(TableColumn::Name, row);
        t.rows.push_back({label.substr(label.find_first_not_of(' ')),
                          table.cell(TableColumn::Upper, row), table.cell(TableColumn::Lower, row),
                          starts.at(static_cast<std::size_t>(row - 1)), false});
    }
    t.settings.iterations = "2000";
    return t;
}

inline core::BatchOptions batchOptions(int workers, bool chain) {
    core::BatchOptions options;
    options.workers = workers;
    options.chain = chain;
    return options;
}

} // namespace ferinax::test
