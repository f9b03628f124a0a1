#pragma once
// The results table of a batch fit: a header row, then one row per file in the order given.
//
// Columns: file, status, then for every parameter its value (headed by its table name), its
// "Error %" and its standard error ("<name> Error %", "<name> SE"), then the five statistics,
// iterations and seconds. Numbers in full precision (17 significant digits, "." as decimal
// separator); "###" where the error search found no error, "not determined" or "fixed" where a
// parameter has no standard error; empty cells in the row of a file that failed.

#include <ostream>
#include <string>
#include <vector>

#include "core/BatchFitting.h"

namespace ferinax::core {

// 17 significant digits, shortest exponent form as printf's "%.17g", whatever the locale.
std::string fullPrecision(double value);

// One CSV field, quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text);

// The header's fields, a row's fields, and one line of fields with its CR LF.
std::vector<std::string> batchCsvHeader(const std::vector<std::string>& names);
std::vector<std::string> batchCsvFields(const BatchRow& row, std::size_t parameters);
void writeCsvLine(std::ostream& out, const std::vector<std::string>& fields);

void writeBatchCsv(std::ostream& out, const std::vector<std::string>& names,
                   const std::vector<BatchRow>& rows);

} // namespace ferinax::core
