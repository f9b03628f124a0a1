/*
 * Converts a series to JSON text and back. Saving goes from seriesJson through templateJson and
 * resultJson; reading goes from parseSeriesJson through seriesOf, templateOf and resultOf, and
 * writer and reader must agree on keys and array order. The readers report a missing key, a wrong
 * type or an inconsistent length by throwing, and parseSeriesJson turns such exceptions into a
 * failed Outcome, so they must be called beneath it. What describeEntry finds in a data file is
 * not stored: seriesOf has it read again.
 */
#include "core/SeriesFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/ControlSettings.h"
#include "data/FileSaving.h"

namespace ferinax::core {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// JSON has no notation for NaN or infinity, so both are written as null. numberOf reads null as
// NaN, which means that an infinity comes back as NaN.
Json number(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

// An absent value and a non-finite one both become null, and optionalOf reads either back as
// absent.
Json optionalNumber(const std::optional<double>& value) {
    return value ? number(*value) : Json(nullptr);
}

double numberOf(const Json& j) {
    return j.is_null() ? std::numeric_limits<double>::quiet_NaN() : j.get<double>();
}

std::optional<double> optionalOf(const Json& j) {
    if (j.is_null()) return std::nullopt;
    return j.get<double>();
}

// Made absolute first, because a bare file name such as "run.json" has an empty parent path.
fs::path folderOf(const std::string& path) {
    return fs::absolute(fs::path(path)).parent_path();
}

Json templateJson(const SeriesTemplate& t) {
    Json rows = Json::array();
    for (const TemplateRow& r : t.rows)
        rows.push_back({{"name", r.name},
                        {"upper", r.upper},
                        {"lower", r.lower},
                        {"start", r.start},
                        {"fixed", r.fixed}});
    const FitSettings& s = t.settings;
    return {{"circuit_code", t.circuitCode},
            {"u_parameters", t.UParamCount},
            {"rows", rows},
            {"settings",
             {{"algorithm", s.FitAlgorithm},
              {"weighting", weightingName(s.FitFunction)},
              {"iterations", s.iterations},
              {"powell_iterations", s.powellIterations},
              {"plus_points", s.plusPoints},
              {"tries_limit", s.triesLimit},
              {"u_parameter_count", s.UParamCount},
              {"re_formula", s.ReFormula},
              {"im_formula", s.ImFormula},
              {"decimal_separator", std::string(1, s.decimalSeparator)}}}};
}

SeriesTemplate templateOf(const Json& j) {
    SeriesTemplate t;
    t.circuitCode = j.at("circuit_code").get<std::string>();
    t.UParamCount = j.at("u_parameters").get<int>();
    for (const Json& r : j.at("rows"))
        t.rows.push_back({r.at("name").get<std::string>(), r.at("upper").get<std::string>(),
                          r.at("lower").get<std::string>(), r.at("start").get<std::string>(),
                          r.at("fixed").get<bool>()});
    const Json& s = j.at("settings");
    FitSettings& f = t.settings;
    f.FitAlgorithm = s.at("algorithm").get<std::string>();
    // An unknown weighting name stops the whole read, whereas a decimal separator that is not
    // exactly one character long merely falls back to a point.
    const auto weighting = weightingNamed(s.at("weighting").get<std::string>());
    if (!weighting) throw std::invalid_argument("unknown weighting");
    f.FitFunction = *weighting;
    f.iterations = s.at("iterations").get<std::string>();
    f.powellIterations = s.at("powell_iterations").get<std::string>();
    f.plusPoints = s.at("plus_points").get<std::string>();
    f.triesLimit = s.at("tries_limit").get<std::string>();
    f.UParamCount = s.at("u_parameter_count").get<std::string>();
    f.ReFormula = s.at("re_formula").get<std::string>();
    f.ImFormula = s.at("im_formula").get<std::string>();
    const std::string separator = s.at("decimal_separator").get<std::string>();
    f.decimalSeparator = separator.size() == 1 ? separator[0] : '.';
    return t;
}

// Writes the columns parameter by parameter. errorPercent, and the covariance's parameters when
// there is one, must be at least as long as values, since they are indexed without a check.
Json resultJson(const BatchRow& row) {
    Json values = Json::array(), errors = Json::array(), standard = Json::array(),
         fixed = Json::array();
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        values.push_back(number(row.values[i]));
        errors.push_back(optionalNumber(row.errorPercent[i]));
        // Without a covariance both arrays stay empty and are written as null, which tells
        // resultOf that there was none; an empty array would be read as a covariance with no
        // parameters.
        if (!row.covariance) continue;
        standard.push_back(optionalNumber(row.covariance->parameters[i].standardError));
        fixed.push_back(row.covariance->parameters[i].fixed);
    }
    const FitSums& s = row.sums;
    // The five statistics have no keys, so resultOf reads them by index in the order used here:
    // complex, imaginary, real, parametric, amplitude.
    return {
        {"status", row.status},
        {"values", values},
        {"error_percent", errors},
        {"standard_error", row.covariance ? standard : Json(nullptr)},
        {"fixed", row.covariance ? fixed : Json(nullptr)},
        {"statistics",
         {number(s.complex), number(s.imaginary), number(s.real), number(s.parametric),
          number(s.amplitude)}},
        {"iterations", row.iterations},
        {"seconds", number(row.seconds)},
        {"messages", row.messages},
        {"fitted",
         {{"omega", row.fitted.frequency}, {"re", row.fitted.re}, {"neg_im", row.fitted.negIm}}}};
}

// Rebuilds a row from its JSON. `file` and `names` come from the caller because the result object
// stores neither.
BatchRow resultOf(const Json& j, const std::string& file, const std::vector<std::string>& names) {
    BatchRow row;
    row.file = file;
    row.status = j.at("status").get<std::string>();
    for (const Json& v : j.at("values")) row.values.push_back(numberOf(v));
    for (const Json& e : j.at("error_percent")) row.errorPercent.push_back(optionalOf(e));
    // Only the standard errors and fixed flags were stored. The names and values of the covariance
    // are put together from `names` and the row's own values.
    if (!j.at("standard_error").is_null()) {
        CovarianceResult covariance;
        const Json& fixed = j.at("fixed");
        for (std::size_t i = 0; i < j.at("standard_error").size(); ++i) {
            ParameterUncertainty u;
            u.name = i < names.size() ? names[i] : std::string();
            u.value = i < row.values.size() ? row.values[i] : 0;
            u.fixed = fixed.at(i).get<bool>();
            u.standardError = optionalOf(j.at("standard_error").at(i));
            covariance.parameters.push_back(u);
        }
        row.covariance = std::move(covariance);
    }
    const Json& s = j.at("statistics");
    row.sums = {numberOf(s.at(0)), numberOf(s.at(1)), numberOf(s.at(2)), numberOf(s.at(3)),
                numberOf(s.at(4))};
    row.iterations = j.at("iterations").get<std::string>();
    row.seconds = numberOf(j.at("seconds"));
    row.messages = j.at("messages").get<std::vector<std::string>>();
    row.fitted.frequency = j.at("fitted").at("omega").get<std::vector<double>>();
    row.fitted.re = j.at("fitted").at("re").get<std::vector<double>>();
    row.fitted.negIm = j.at("fitted").at("neg_im").get<std::vector<double>>();
    if (row.fitted.re.size() != row.fitted.negIm.size() ||
        row.fitted.re.size() != row.fitted.frequency.size())
        throw std::invalid_argument("the fitted spectrum's columns differ in length");
    // resultJson relies on these lengths when the series is saved again: two values with one error
    // percentage are refused here.
    if (row.errorPercent.size() != row.values.size() ||
        (row.covariance && row.covariance->parameters.size() != row.values.size()))
        throw std::invalid_argument("a result's columns differ in length");
    return row;
}

// The path as the file keeps it: relative to the series file's folder where there is one.
std::string keptPath(const std::string& path, const fs::path& folder) {
    // Works on the text of the paths alone: from folder /a/b, /a/c/x.txt becomes ../c/x.txt. The
    // result is empty when no relative path exists, as between two Windows drives, and the full
    // path is then kept. The generic form writes forward slashes on Windows too.
    const fs::path relative = fs::path(path).lexically_relative(folder);
    if (relative.empty()) return fs::path(path).generic_string();
    return relative.generic_string();
}

// Checks format and version before the other keys, so a file from a later version is refused for
// its version and not for some key that has changed. Lower versions are accepted.
Series seriesOf(const Json& j, const fs::path& folder) {
    if (j.at("format").get<std::string>() != SeriesFileFormat)
        throw std::invalid_argument("not a series file");
    if (j.at("version").get<int>() > SeriesFileVersion)
        throw std::invalid_argument("written by a newer version");
    Series series;
    series.variable = j.at("variable").get<std::string>();
    // Read ahead of the files, because resultOf names the uncertainties from this list.
    series.parameterNames = j.at("parameters").get<std::vector<std::string>>();
    if (!j.at("template").is_null()) series.fitTemplate = templateOf(j.at("template"));
    for (const Json& f : j.at("files")) {
        SeriesEntry entry;
        const fs::path kept(f.at("path").get<std::string>());
        entry.path = (kept.is_absolute() ? kept : folder / kept).lexically_normal().string();
        entry.value = numberOf(f.at("value"));
        if (!f.at("result").is_null())
            entry.result = resultOf(f.at("result"), entry.path, series.parameterNames);
        // The path must be set by now. A file that cannot be read only leaves a message in the
        // entry, and its stored result remains.
        describeEntry(entry);
        series.entries.push_back(std::move(entry));
    }
    return series;
}

} // namespace

std::string seriesJson(const Series& series, const std::string& path) {
    const fs::path folder = folderOf(path);
    // An explicit array, since a default Json is null and an empty series is to be written as [].
    Json files = Json::array();
    for (const SeriesEntry& entry : series.entries)
        files.push_back({{"path", keptPath(entry.path, folder)},
                         {"value", number(entry.value)},
                         {"result", entry.result ? resultJson(*entry.result) : Json(nullptr)}});
    const Json j = {
        {"format", SeriesFileFormat},
        {"version", SeriesFileVersion},
        {"variable", series.variable},
        {"parameters", series.parameterNames},
        {"template", series.fitTemplate ? templateJson(*series.fitTemplate) : Json(nullptr)},
        {"files", files}};
    return j.dump(2) + "\n";
}

Status saveSeriesFile(const Series& series, const std::string& path) {
    return saveTextFile(path, seriesJson(series, path));
}

Outcome<Series> parseSeriesJson(const std::string& text, const std::string& path) {
    try {
        return seriesOf(Json::parse(text), folderOf(path));
    } catch (const std::exception& e) {
        return fail("Invalid series file " + fs::path(path).filename().string() + ": " + e.what());
    }
}

Outcome<Series> readSeriesFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(FileNotFound);
    std::ostringstream text;
    // An empty file yields empty text, which Json::parse rejects, so it is reported as an invalid
    // series file.
    text << in.rdbuf();
    return parseSeriesJson(text.str(), path);
}

} // namespace ferinax::core
