#include "core/suggest/DataCheck.h"

#include <algorithm>
#include <cmath>

#include "analysis/AutoLinearKK.h"
#include "common/NumberText.h"

namespace ferinax::core::suggest {

std::optional<std::string> kramersKronigWarning(const Spectrum& spectrum) {
    const auto test = autoLinearKKTest(spectrum);
    if (!test) return "The Lin-KK test could not check the data: " + test.message();
    double largest = 0, hertz = 0;
    for (std::size_t k = 0; k < test->frequency.size(); ++k) {
        const double residual = std::max(std::fabs(test->dRe[k]), std::fabs(test->dIm[k]));
        if (residual > largest) {
            largest = residual;
            hertz = test->frequency[k];
        }
    }
    if (largest <= KramersKronigLimitPercent) return std::nullopt;
    return "The data fail the Lin-KK test (M = " + std::to_string(test->M) +
           "): a residual of " + shortNumber(largest) + " % of |Z| at " + shortNumber(hertz) +
           " Hz; the suggestions may fit artefacts";
}

} // namespace ferinax::core::suggest
