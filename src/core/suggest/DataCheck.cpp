/*
 * Tests a spectrum with the automatic Lin-KK fit and words a warning if it fails. The test runs
 * twice, without and with a series capacitance, and the run whose largest residual is smaller
 * decides. An error in one run is tolerated as long as the other gives a result.
 */
#include "core/suggest/DataCheck.h"

#include <algorithm>
#include <cmath>

#include "analysis/AutoLinearKK.h"
#include "common/NumberText.h"

namespace ferinax::core::suggest {
namespace {

struct LargestResidual {
    double percent = 0;
    double hertz = 0;
    int M = 0;
};

// The real and imaginary residuals count alike by size. If all are zero, the frequency stays 0.
LargestResidual largestOf(const AutoLinearKKResult& test) {
    LargestResidual largest{0, 0, test.M};
    for (std::size_t k = 0; k < test.frequency.size(); ++k) {
        const double residual = std::max(std::fabs(test.dRe[k]), std::fabs(test.dIm[k]));
        if (residual > largest.percent) {
            largest.percent = residual;
            largest.hertz = test.frequency[k];
        }
    }
    return largest;
}

} // namespace

std::optional<std::string> kramersKronigWarning(const Spectrum& spectrum) {
    // Without and with a series capacitance: data that keep rising at low frequency (a
    // blocking electrode, diffusion) need the capacitance to satisfy the relations.
    std::optional<LargestResidual> best;
    std::string failure;
    for (const bool capacitance : {false, true}) {
        AutoLinearKKOptions options;
        options.capacitance = capacitance;
        const auto test = autoLinearKKTest(spectrum, options);
        // The message is used only if both runs fail, and is then that of the run with the
        // capacitance.
        if (!test) {
            failure = test.message();
            continue;
        }
        const LargestResidual largest = largestOf(*test);
        if (!best || largest.percent < best->percent) best = largest;
    }
    if (!best) return "The Lin-KK test could not check the data: " + failure;
    // Exactly 2 % still passes. With 3.1 % without the capacitance and 0.8 % with it, the 0.8 %
    // counts and there is no warning.
    if (best->percent <= KramersKronigLimitPercent) return std::nullopt;
    return "The data fail the Lin-KK test (M = " + std::to_string(best->M) +
           "): a residual of " + shortNumber(best->percent) + " % of |Z| at " +
           shortNumber(best->hertz) + " Hz; the suggestions may fit artefacts";
}

} // namespace ferinax::core::suggest
