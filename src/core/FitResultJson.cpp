/*
 * Builds one JSON document from the last fit, after checking that the fit belongs to the circuit
 * on the board. The fit's details and the table's limits are first gathered into parallel lists in
 * our parameter order. Each notation section then draws on those lists, converting values, errors
 * and limits where the notation has its own parameters. Values that are missing or not finite
 * become null, and a notation that cannot express the circuit reports why without stopping the
 * others.
 */
#include "core/FitResultJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ControlSettings.h"
#include "common/NumberText.h"
#include "data/FileSaving.h"
#include "model/notation/CircuitText.h"
#include "model/notation/ElementConversion.h"

namespace ferinax::core {
namespace {

using Json = nlohmann::ordered_json;
using notation::CircuitNotation;

// Our parameters as the table and the last fit hold them.
struct OurParameters {
    // The lists run in parallel: index i is the parameter in table row i + 1.
    std::vector<std::string> names;
    std::vector<double> values, lower, upper;
    std::vector<bool> fixed;
    std::vector<std::optional<double>> errors, errorPercent;
};

double cellNumber(const ParameterTable& table, int column, int row) {
    // A cell that does not parse becomes NaN, which number() later writes as null.
    return parseReal(table.cell(column, row)).value_or(NAN);
}

OurParameters ourParameters(const Workspace& ws) {
    OurParameters p;
    const FitDetails& fit = ws.lastFit;
    for (std::size_t i = 0; i < fit.names.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        p.names.push_back(fit.names[i]);
        p.values.push_back(fit.values[i]);
        p.upper.push_back(cellNumber(ws.table, TableColumn::Upper, row));
        p.lower.push_back(cellNumber(ws.table, TableColumn::Lower, row));
        // Equal limits leave a parameter no room to move, so lower 5 and upper 5 count as fixed
        // even without the mark. Two unreadable limits do not, because NaN never equals NaN.
        p.fixed.push_back(ws.table.isFixed(row) || p.upper.back() == p.lower.back());
        p.errorPercent.push_back(fit.errorPercent[i]);
        // Empty both when the fit has no covariance and when this one parameter has no standard
        // error.
        p.errors.push_back(fit.covariance ? fit.covariance->parameters[i].standardError
                                          : std::nullopt);
    }
    return p;
}

Json number(std::optional<double> value) {
    // JSON has no NaN or infinity, so those become null just like a missing value.
    if (!value || !std::isfinite(*value)) return nullptr;
    return *value;
}

Json ourParameterList(const OurParameters& p) {
    Json list = Json::array();
    for (std::size_t i = 0; i < p.names.size(); ++i)
        list.push_back({{"name", p.names[i]},
                        {"value", number(p.values[i])},
                        {"error_percent", number(p.errorPercent[i])},
                        {"standard_error", number(p.errors[i])},
                        {"fixed", static_cast<bool>(p.fixed[i])},
                        {"lower", number(p.lower[i])},
                        {"upper", number(p.upper[i])}});
    return list;
}

// The peer's parameters: values converted exactly, standard errors to first order with the
// correlation inside each element, limits and Fix marks where a parameter has one of ours alone.
Json peerParameterList(const notation::ParameterOrder& order, const OurParameters& p,
                       const FitDetails& fit) {
    // The Code notation never gets here, since notationSection returns before asking for a peer
    // list; what is not ImpedancePy is therefore Cdc.
    const auto peer = order.notation == CircuitNotation::ImpedancePy
                          ? notation::PeerNotation::ImpedancePy
                          : notation::PeerNotation::Cdc;
    const auto names = notation::parameterNames(order);
    const auto values = notation::valuesFromOurs(order, p.values);
    Json list = Json::array();
    for (const auto& place : order.elements) {
        const int n = kindInfo(place.kind).parameterCount;
        std::vector<double> errors;
        bool determined = true;
        for (int s = 0; s < n; ++s) {
            const auto& e = p.errors[place.ourOffset + s];
            // A fixed parameter without an error still counts as determined and enters as 0. With
            // errors 0.2 and none, the second fixed, the element converts from 0.2 and 0. Were the
            // second free, each peer parameter of the element would get a null error, as its error
            // may depend on both of ours.
            determined = determined && (e || p.fixed[place.ourOffset + s]);
            errors.push_back(e.value_or(0));
        }
        std::optional<double> rho;
        // Only an element with two parameters has an inner correlation to pass on; where it is
        // missing, the conversion gets 0.
        if (n == 2 && fit.covariance)
            rho = fit.covariance->correlationOf(place.ourOffset, place.ourOffset + 1);
        const auto peerErrors = notation::errorsToPeer(
            peer, place.kind, std::span(p.values).subspan(place.ourOffset, n), errors,
            rho.value_or(0));
        for (int j = 0; j < place.notationCount; ++j) {
            // Names and values are indexed over the whole circuit, whereas peerErrors starts again
            // at 0 for each element, hence k for the former and j for the latter.
            const int k = place.notationOffset + j;
            Json entry = {{"name", names[k]},
                          {"value", number(values[k])},
                          {"standard_error", determined ? number(peerErrors[j]) : Json(nullptr)}};
            const auto ours = notation::ourParameterOf(order, k);
            bool fixed = true;
            // Starting point for a peer parameter that mixes several of ours: it is fixed only if
            // all parameters of the element are, and its limits stay null. One that stems from a
            // single parameter of ours takes that one's mark and limits below.
            for (int s = 0; s < n; ++s) fixed = fixed && p.fixed[place.ourOffset + s];
            Json lower = nullptr, upper = nullptr;
            if (ours) {
                fixed = p.fixed[ours->index];
                // A decreasing conversion turns the interval round, so the limits are swapped
                // beforehand. If it were a reciprocal, our 2 to 4 would become 0.25 to 0.5, with
                // the lower limit coming from our upper 4.
                const double low = ours->decreasing ? p.upper[ours->index] : p.lower[ours->index];
                const double high = ours->decreasing ? p.lower[ours->index] : p.upper[ours->index];
                lower = number(notation::limitFromOurs(order, k, low));
                upper = number(notation::limitFromOurs(order, k, high));
            }
            entry["fixed"] = fixed;
            entry["lower"] = lower;
            entry["upper"] = upper;
            list.push_back(std::move(entry));
        }
    }
    return list;
}

Json notationSection(const Workspace& ws, CircuitNotation which, const OurParameters& p) {
    std::vector<notation::ParameterSetting> settings;
    for (std::size_t i = 0; i < p.values.size(); ++i)
        settings.push_back({p.values[i], p.lower[i], p.upper[i], static_cast<bool>(p.fixed[i])});
    // The settings go along in our parameter order, so the circuit text can carry values, limits
    // and Fix marks.
    auto text = notation::writeCircuitText(ws.circuit, which, &settings);
    // A notation that cannot write this circuit yields a null circuit and the reason, and the
    // document is still produced.
    if (!text) return {{"circuit", nullptr}, {"unavailable", text.message()}};
    Json section = {{"circuit", *text}};
    // Code needs no list of its own: its parameters are in our order, which the root's parameter
    // list already gives.
    if (which == CircuitNotation::Code) return section;
    auto order = notation::parameterOrderOf(ws.circuit, which, ws.UParamCount);
    section["parameters"] = peerParameterList(*order, p, ws.lastFit);
    return section;
}

Json correlationSection(const FitDetails& fit) {
    if (!fit.covariance) return {{"unavailable", fit.covarianceMessage}};
    Json names = Json::array(), matrix = Json::array();
    // The free indexes name the rows and columns of the matrix, so fixed parameters do not appear
    // in it.
    for (int i : fit.covariance->free) names.push_back(fit.names[i]);
    for (const auto& row : fit.covariance->correlation) {
        Json values = Json::array();
        for (const auto& value : row) values.push_back(number(value));
        matrix.push_back(std::move(values));
    }
    return {{"parameters", names}, {"matrix", matrix}};
}

Json statisticsSection(const Workspace& ws) {
    Json lines = Json::array();
    // Empty lines are dropped, so a line's place in the array need not be its slot in
    // ws.statistics.
    for (const std::string& line : ws.statistics)
        if (!line.empty()) lines.push_back(line);
    const FitSums& sums = ws.engine.Sums;
    return {{"points", ws.ExperimentalSpectrum.size()},
            {"sums_per_degree_of_freedom",
             {{"complex", number(sums.complex)},
              {"real", number(sums.real)},
              {"imaginary", number(sums.imaginary)},
              {"parametric", number(sums.parametric)},
              {"amplitude", number(sums.amplitude)}}},
            {"lines", lines}};
}

} // namespace

Outcome<std::string> fitResultJson(const Workspace& ws) {
    if (!ws.fitDone || ws.lastFit.empty()) return fail("There is no fit result to save");
    // An element placed after the fit leaves its results in place, but they are not the board's.
    const auto order =
        notation::parameterOrderOf(ws.circuit, CircuitNotation::Code, ws.UParamCount);
    // The names are compared in order: a board with R1 and R2 refuses a fit that knew R1 alone.
    // Passing this check is what lets the sections below apply the fit's indexes to the board's
    // circuit.
    if (!order || notation::parameterNames(*order) != ws.lastFit.names)
        return fail("The fit result is not of the circuit on the board: fit the circuit again");
    const OurParameters p = ourParameters(ws);
    Json circuit = Json::object();
    for (auto which : {CircuitNotation::Code, CircuitNotation::ImpedancePy, CircuitNotation::Cdc})
        circuit[notation::notationKey(which)] = notationSection(ws, which, p);
    // The ordered JSON type keeps the keys in the order written here.
    const Json root = {
        {"schema", FitResultSchema},
        {"version", FitResultVersion},
        {"circuit", circuit},
        {"parameters", ourParameterList(p)},
        {"correlation", correlationSection(ws.lastFit)},
        {"statistics", statisticsSection(ws)},
        {"algorithm", ws.controls.FitAlgorithm},
        {"weighting", weightingName(ws.engine.FitFunction)},
        {"iterations",
         {{"limit", ws.controls.iterations}, {"done", ws.engine.IterationCount.load()}}}};
    return root.dump(2) + "\n";
}

Status saveFitResultJson(const Workspace& ws, const std::string& path) {
    // The text is complete before the file is touched, so a refused result writes nothing.
    auto text = fitResultJson(ws);
    if (!text) return fail(text.message());
    return saveTextFile(path, *text);
}

} // namespace ferinax::core
