#include "analysis/FrequencyCheck.h"

#include <cmath>
#include <string>

#include "common/NumberText.h"

namespace ferinax {

Status checkPositiveFrequencies(const Spectrum& spectrum, std::string_view test) {
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        const double omega = spectrum.frequency[i];
        if (omega > 0 && std::isfinite(omega)) continue;
        return fail("Invalid frequency at point " + std::to_string(i + 1) + ": " +
                    generalFormat(hertzFrequency(omega), 15) + " Hz; the " + std::string(test) +
                    " needs frequencies above 0");
    }
    return {};
}

} // namespace ferinax
