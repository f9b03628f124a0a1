#include "core/suggest/Ranking.h"

#include <cmath>

namespace ferinax::core::suggest {
namespace {

bool atLimit(double x, double upper, double lower) {
    return x >= upper - LimitTolerance * std::fabs(upper) ||
           x <= lower + LimitTolerance * std::fabs(lower);
}

void add(std::vector<CandidateFlag>& flags, FlagKind kind, std::vector<std::string> parameters) {
    if (!parameters.empty()) flags.push_back({kind, std::move(parameters)});
}

std::vector<std::string> correlatedPairs(const CovarianceResult& c) {
    std::vector<std::string> pairs;
    for (std::size_t a = 0; a < c.free.size(); ++a)
        for (std::size_t b = a + 1; b < c.free.size(); ++b) {
            const auto r = c.correlation[a][b];
            if (r && std::fabs(*r) > CorrelationLimit)
                pairs.push_back(c.parameters[c.free[a]].name + "/" + c.parameters[c.free[b]].name);
        }
    return pairs;
}

} // namespace

InformationCriteria informationCriteria(double S, int points, int k) {
    const double n = 2.0 * points;
    const double fit = n * std::log(S / n);
    return {fit + 2.0 * k, fit + k * std::log(n)};
}

const char* flagName(FlagKind kind) {
    switch (kind) {
    case FlagKind::Undetermined:
        return "undetermined";
    case FlagKind::Uncertain:
        return "uncertain";
    case FlagKind::Correlated:
        return "correlated";
    case FlagKind::AtLimit:
        return "at-limit";
    }
    return "";
}

std::vector<CandidateFlag> flagsOf(const Outcome<CovarianceResult>& covariance,
                                   const std::vector<double>& values,
                                   const std::vector<double>& upper,
                                   const std::vector<double>& lower,
                                   const std::vector<std::string>& names) {
    std::vector<CandidateFlag> flags;
    std::vector<std::string> undetermined, uncertain, limited;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (upper[i] == lower[i]) continue; // fixed
        if (atLimit(values[i], upper[i], lower[i])) limited.push_back(names[i]);
        if (!covariance) {
            undetermined.push_back(names[i]);
            continue;
        }
        const ParameterUncertainty& p = covariance->parameters[i];
        if (!p.determined()) undetermined.push_back(names[i]);
        if (p.relativePercent && *p.relativePercent > RelativeErrorLimit)
            uncertain.push_back(names[i]);
    }
    add(flags, FlagKind::Undetermined, std::move(undetermined));
    add(flags, FlagKind::Uncertain, std::move(uncertain));
    if (covariance) add(flags, FlagKind::Correlated, correlatedPairs(*covariance));
    add(flags, FlagKind::AtLimit, std::move(limited));
    return flags;
}

bool ranksBefore(const RankKey& a, const RankKey& b) {
    if (a.flagged != b.flagged) return !a.flagged;
    if (a.criterion != b.criterion) return a.criterion < b.criterion;
    return a.k < b.k;
}

} // namespace ferinax::core::suggest
