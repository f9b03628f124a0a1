#include "data/FileReal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ferinax {

std::string FileReal(double value) {
    constexpr std::size_t width = 23;
    if (!std::isfinite(value)) {
        const std::string text = std::isnan(value) ? "Nan" : (value > 0 ? "+Inf" : "-Inf");
        return std::string(width - text.size(), ' ') + text;
    }
    // to_chars is locale-independent and rounds correctly: "1.25000000000000e+01"
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, 14);
    const std::string_view text(buffer, result.ptr - buffer);
    const std::size_t ePos = text.find('e');
    int exponent = 0;
    const char* expBegin = text.data() + ePos + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);

    std::string out;
    out.reserve(width);
    out += std::signbit(value) && value != 0 ? '-' : ' ';
    out += text.substr(0, ePos);
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(exponent));
    out.append(4 - digits.size(), '0');
    out += digits;
    return out;
}

} // namespace ferinax
