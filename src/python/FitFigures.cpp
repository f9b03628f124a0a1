/*
 * Gathers the values, errors and correlations of a fit and expresses them in the parameters of the
 * notation its circuit was given in. The program's own figures are always built first, and for a
 * circuit code they are the result. For a peer notation they are converted element by element:
 * values directly, errors through errorsToPeer, and correlations by looking up which of ours each
 * parameter follows. NaN marks a missing number during the calculation and becomes an empty
 * optional in the error columns at the end.
 */
#include "python/FitFigures.h"

#include <cmath>
#include <limits>
#include <span>

#include "model/notation/ElementConversion.h"

namespace ferinax::python {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Drops infinities as well as NaN, so a division by zero further down also ends as no figure.
std::optional<double> finite(double x) {
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// The program's own figures, as the table and the covariance give them.
FitFigures ourFigures(const std::vector<std::string>& names, const std::vector<double>& values,
                      const std::vector<std::optional<double>>& errorPercent,
                      const std::optional<CovarianceResult>& covariance) {
    // Standard errors start empty and correlations as NaN, so without a covariance the figures are
    // already complete and can be returned at once.
    const std::size_t P = names.size();
    FitFigures f{names, values, errorPercent, std::vector<std::optional<double>>(P),
                 std::vector<std::vector<double>>(P, std::vector<double>(P, NaN))};
    if (!covariance) return f;
    for (std::size_t i = 0; i < P; ++i) {
        f.standardError[i] = covariance->parameters[i].standardError;
        for (std::size_t j = 0; j < P; ++j)
            f.correlation[i][j] =
                covariance->correlationOf(static_cast<int>(i), static_cast<int>(j)).value_or(NaN);
    }
    return f;
}

// Everything but Cdc maps to ImpedancePy, so this is meant for orders of a peer notation, not for
// a circuit code.
notation::PeerNotation peerNotationOf(notation::CircuitNotation notation) {
    return notation == notation::CircuitNotation::Cdc ? notation::PeerNotation::Cdc
                                                      : notation::PeerNotation::ImpedancePy;
}

// Absolute errors of our parameters (NaN where there is none) carried into the notation's,
// element by element.
std::vector<double> errorsInPeer(const notation::ParameterOrder& order, const FitFigures& ours,
                                 const std::vector<double>& ourErrors, bool withCorrelation) {
    std::vector<double> errors(static_cast<std::size_t>(order.notationCount), NaN);
    const auto peer = peerNotationOf(order.notation);
    for (const notation::ElementPlace& place : order.elements) {
        const auto count = static_cast<std::size_t>(kindInfo(place.kind).parameterCount);
        const auto offset = static_cast<std::size_t>(place.ourOffset);
        // Only an element with two parameters has an inner correlation to use, between its
        // neighbouring rows. Where it is NaN, as it is without a covariance, 0 is passed on
        // instead so that the errors are still carried over.
        const double rho = withCorrelation && count == 2 ? ours.correlation[offset][offset + 1] : 0;
        const auto carried = notation::errorsToPeer(
            peer, place.kind, std::span(ours.values).subspan(offset, count),
            std::span(ourErrors).subspan(offset, count), std::isfinite(rho) ? rho : 0);
        // carried begins at 0 for each element, and the element's notation offset moves it to its
        // place in the full list.
        for (std::size_t j = 0; j < carried.size(); ++j)
            errors[static_cast<std::size_t>(place.notationOffset) + j] = carried[j];
    }
    return errors;
}

// Which of ours each parameter of the notation depends on alone, with the sign of the map.
std::vector<std::optional<notation::Counterpart>> counterparts(const notation::ParameterOrder& order) {
    std::vector<std::optional<notation::Counterpart>> result(
        static_cast<std::size_t>(order.notationCount));
    for (const notation::ElementPlace& place : order.elements)
        for (int j = 0; j < place.notationCount; ++j) {
            auto c = notation::counterpartOf(peerNotationOf(order.notation), place.kind, j);
            // The slot comes back counted within the element and is shifted to index our full
            // vector: slot 1 of an element at offset 3 becomes 4. A mixed parameter has no
            // counterpart and stays empty.
            if (c) c->ourSlot += place.ourOffset;
            result[static_cast<std::size_t>(place.notationOffset + j)] = c;
        }
    return result;
}

FitFigures peerFigures(const FitFigures& ours, const notation::ParameterOrder& order) {
    const auto P = static_cast<std::size_t>(order.notationCount);
    FitFigures f{notation::parameterNames(order), notation::valuesFromOurs(order, ours.values),
                 std::vector<std::optional<double>>(P), std::vector<std::optional<double>>(P),
                 std::vector<std::vector<double>>(P, std::vector<double>(P, NaN))};
    std::vector<double> standardErrors, searchErrors;
    // errorsToPeer takes absolute errors, so the percentages are turned into absolute ones first:
    // 5 percent of -200 is 10. A missing error enters as NaN to keep the positions aligned.
    for (std::size_t i = 0; i < ours.values.size(); ++i) {
        standardErrors.push_back(ours.standardError[i].value_or(NaN));
        searchErrors.push_back(ours.errorPercent[i] ? std::fabs(ours.values[i]) *
                                                          *ours.errorPercent[i] / 100
                                                    : NaN);
    }
    const auto se = errorsInPeer(order, ours, standardErrors, true);
    // The search errors are carried over without correlation, unlike the standard errors above.
    const auto search = errorsInPeer(order, ours, searchErrors, false);
    const auto counterpart = counterparts(order);
    for (std::size_t k = 0; k < P; ++k) {
        f.standardError[k] = finite(se[k]);
        // Back to percent, now of the converted value. If that value is 0 the quotient is infinite
        // or NaN, and finite leaves the field empty.
        f.errorPercent[k] = finite(100 * search[k] / std::fabs(f.values[k]));
        for (std::size_t l = 0; l < P; ++l) {
            // A mixed parameter keeps NaN in its whole row and column, its own diagonal entry
            // included.
            if (!counterpart[k] || !counterpart[l]) continue;
            const auto a = static_cast<std::size_t>(counterpart[k]->ourSlot);
            const auto b = static_cast<std::size_t>(counterpart[l]->ourSlot);
            // The sign turns when just one of the two maps is decreasing: 0.6 becomes -0.6. With
            // both decreasing the two turns cancel and it stays 0.6.
            const double sign = counterpart[k]->decreasing == counterpart[l]->decreasing ? 1 : -1;
            f.correlation[k][l] = sign * ours.correlation[a][b];
        }
    }
    return f;
}

} // namespace

FitFigures figuresOf(const std::vector<std::string>& names, const std::vector<double>& values,
                     const std::vector<std::optional<double>>& errorPercent,
                     const std::optional<CovarianceResult>& covariance,
                     const std::optional<notation::ParameterOrder>& peer) {
    // Must come before the rest, which takes its size from the names and would index values that
    // are not there.
    if (values.empty()) return {peer ? notation::parameterNames(*peer) : names, {}, {}, {}, {}};
    FitFigures ours = ourFigures(names, values, errorPercent, covariance);
    return peer ? peerFigures(ours, *peer) : ours;
}

} // namespace ferinax::python
