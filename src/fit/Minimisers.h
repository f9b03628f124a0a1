#pragma once
// The algorithm names the fit command dispatches on, compared exactly.

#include <optional>
#include <string>
#include <string_view>

namespace ferinax {

class CoordOptim;
struct FitPlan;

struct Minimiser {
    const char* name;
    // Starts from the table's column 3 in CurrentPoint (every algorithm but "NM Simp", which
    // starts from random points within the limits).
    bool startsFromTable;
    // Starts from and leaves its result in OneBasedPoint[1..P] rather than in ResultValues.
    bool usesOneBasedPoint;
    // Runs on the prepared engine and returns Memo1 line 6 (none leaves the line as it was).
    // Null while the algorithm is not built.
    std::optional<std::string> (*run)(CoordOptim& engine, const FitPlan& plan);
    // Minimises the sum of the squared per-point terms ("LevMarq") rather than their sum.
    bool sumsSquaredTerms = false;
    // A start outside the limits is moved onto them first: "LevMarq" finds no slope there,
    // every residual being the same penalty.
    bool startsInsideLimits = false;
};

// The entry of a name, or null for a name the program does not know.
const Minimiser* findMinimiser(std::string_view FitAlgorithm);

} // namespace ferinax
