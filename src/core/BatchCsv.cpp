#include "core/BatchCsv.h"

#include <array>
#include <charconv>

#include "fit/ErrorSearch.h"

namespace ferinax::core {
namespace {

constexpr std::array<const char*, 5> StatisticsColumns = {
    "r^2 (complex)", "r^2 (Z** values)", "r^2 (Z* values)", "r^2 (parametric)", "r^2 (amplitude)"};

std::string standardErrorText(const BatchRow& row, std::size_t i) {
    if (!row.covariance) return {};
    const ParameterUncertainty& u = row.covariance->parameters[i];
    if (u.fixed) return FixedText;
    return u.standardError ? fullPrecision(*u.standardError) : NotDeterminedText;
}

} // namespace

void writeCsvLine(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) out << (k ? "," : "") << csvField(fields[k]);
    out << "\r\n";
}

std::vector<std::string> batchCsvHeader(const std::vector<std::string>& names) {
    std::vector<std::string> fields = {"file", "status"};
    for (const std::string& name : names) {
        fields.push_back(name);
        fields.push_back(name + " Error %");
        fields.push_back(name + " SE");
    }
    fields.insert(fields.end(), StatisticsColumns.begin(), StatisticsColumns.end());
    fields.push_back("iterations");
    fields.push_back("seconds");
    return fields;
}

std::vector<std::string> batchCsvFields(const BatchRow& row, std::size_t parameters) {
    std::vector<std::string> fields = {row.file, row.status};
    for (std::size_t i = 0; i < parameters; ++i) {
        if (!row.ok()) {
            fields.insert(fields.end(), 3, "");
            continue;
        }
        fields.push_back(fullPrecision(row.values[i]));
        const auto& error = row.errorPercent[i];
        fields.push_back(error ? fullPrecision(*error) : NoErrorText);
        fields.push_back(standardErrorText(row, i));
    }
    const FitSums& s = row.sums;
    for (double figure : {s.complex, s.imaginary, s.real, s.parametric, s.amplitude})
        fields.push_back(row.ok() ? fullPrecision(figure) : "");
    fields.push_back(row.iterations);
    fields.push_back(fullPrecision(row.seconds));
    return fields;
}

std::string fullPrecision(double value) {
    std::array<char, 40> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, 17)
                         .ptr;
    return std::string(buffer.data(), end);
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void writeBatchCsv(std::ostream& out, const std::vector<std::string>& names,
                   const std::vector<BatchRow>& rows) {
    writeCsvLine(out, batchCsvHeader(names));
    for (const BatchRow& row : rows) writeCsvLine(out, batchCsvFields(row, names.size()));
}

} // namespace ferinax::core
