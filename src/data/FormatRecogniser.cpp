#include "data/FormatRecogniser.h"

#include <algorithm>

#include "data/ProgramLayouts.h"
#include "data/PyimpspecDataSet.h"
#include "data/instruments/InstrumentReaders.h"

namespace ferinax {
namespace {

using instruments::Fields;
using instruments::Lines;
using instruments::splitFields;
using instruments::trim;

std::string_view lineAt(const Lines& lines, std::size_t i) {
    return i < lines.size() ? trim(lines[i]) : std::string_view{};
}

bool holdsField(const Fields& fields, std::initializer_list<std::string_view> names) {
    return std::any_of(fields.begin(), fields.end(), [&](std::string_view field) {
        return std::find(names.begin(), names.end(), field) != names.end();
    });
}

bool anyOfFirstLines(const Lines& lines, std::size_t count, bool (*match)(std::string_view)) {
    return std::any_of(lines.begin(), lines.begin() + std::min(count, lines.size()), match);
}

bool isCHInstrumentsLine(std::string_view line) {
    line = trim(line);
    return line == "A.C. Impedance" ||
           (line.starts_with("Instrument Model:") && line.find("CHI") != std::string_view::npos);
}

bool isZPlotEndOfComments(std::string_view line) {
    return trim(line) == "End Comments";
}

// Each test looks for what only its format writes.
std::optional<DataFormat> byMarker(const Lines& lines) {
    const std::string_view first = lineAt(lines, 0);
    if (first == "EXPLAIN") return DataFormat::Gamry;
    if (first.starts_with("EC-Lab ASCII FILE")) return DataFormat::BioLogic;
    if (first.find("ZPLOT") != std::string_view::npos ||
        first.find("ZPlot") != std::string_view::npos ||
        std::any_of(lines.begin(), lines.end(), isZPlotEndOfComments))
        return DataFormat::ZPlot;
    if (first.find("Z60W Data File") != std::string_view::npos) return DataFormat::Autolab;
    if (anyOfFirstLines(lines, 10, isCHInstrumentsLine)) return DataFormat::CHInstruments;
    if (first == "<Application>") return DataFormat::VersaStudio;
    return std::nullopt;
}

// Formats known by the names of their columns on line 1.
std::optional<DataFormat> byColumnNames(const Lines& lines) {
    if (lines.empty()) return std::nullopt;
    const Fields names = splitFields(lines[0], '\t');
    if (holdsField(names, {"Zre (ohms)", "Zim (ohms)"})) return DataFormat::Parstat;
    if (holdsField(names, {"Zre", "Zimg"})) return DataFormat::PowerSuite;
    return std::nullopt;
}

} // namespace

std::optional<DataFormat> recogniseInstrumentFormat(const Lines& lines) {
    if (auto format = byMarker(lines)) return format;
    if (auto format = byColumnNames(lines)) return format;
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](std::string_view line) { return !trim(line).empty(); });
    if (first != lines.end() && instruments::isCsvFirstLine(*first)) return DataFormat::Csv;
    return std::nullopt;
}

std::optional<DataFormat> recogniseFormat(std::string_view text) {
    if (auto layout = programLayoutOf(text)) return layout;
    if (looksLikePyimpspecDataSet(text)) return DataFormat::PyimpspecJson;
    return recogniseInstrumentFormat(instruments::splitLines(text));
}

} // namespace ferinax
