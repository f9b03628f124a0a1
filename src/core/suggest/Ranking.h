#pragma once
// How fitted candidates compare: the information criteria of the fit, the flags that mark a
// fit whose parameters the data do not pin down, and the order of the ranked list.

#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "fit/Covariance.h"

namespace ferinax::core::suggest {

enum class Criterion { Bic, Aic };

// With S the weighting's sum of squares at the optimum, n = 2 x points (real and imaginary
// parts) and k free parameters:
//   AIC = n ln(S / n) + 2 k,   BIC = n ln(S / n) + k ln n.
struct InformationCriteria {
    double aic = 0;
    double bic = 0;
};
InformationCriteria informationCriteria(double S, int points, int k);

enum class FlagKind { Undetermined, Uncertain, Correlated, AtLimit };

// "undetermined", "uncertain", "correlated", "at-limit".
const char* flagName(FlagKind kind);

struct CandidateFlag {
    FlagKind kind;
    std::vector<std::string> parameters; // the table names it concerns
};

inline constexpr double RelativeErrorLimit = 100; // per cent
inline constexpr double CorrelationLimit = 0.99;
// A value within this share of a limit's size from it sits at the limit.
inline constexpr double LimitTolerance = 1e-3;

// The flags of a fit, each once, in FlagKind order:
//   Undetermined  a free parameter without a standard error, or no covariance at all;
//   Uncertain     a relative standard error above RelativeErrorLimit;
//   Correlated    a pair of parameters correlated beyond CorrelationLimit (either sign);
//   AtLimit       a free parameter at (or past) one of its limits.
std::vector<CandidateFlag> flagsOf(const Outcome<CovarianceResult>& covariance,
                                   const std::vector<double>& values,
                                   const std::vector<double>& upper,
                                   const std::vector<double>& lower,
                                   const std::vector<std::string>& names);

// What the order looks at: unflagged before flagged, then the criterion, then fewer parameters.
struct RankKey {
    bool flagged = false;
    double criterion = 0;
    int k = 0;
};
bool ranksBefore(const RankKey& a, const RankKey& b);

} // namespace ferinax::core::suggest
