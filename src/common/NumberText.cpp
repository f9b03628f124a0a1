#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ferinax {

std::string g17(double value) {
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, end.ptr);
}
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// Accepts [sign] digits [. digits] [(E|e) [sign] digits] with at least one mantissa digit.
bool isRealSyntax(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

} // namespace

std::optional<double> parseReal(std::string_view text) {
    std::string_view s = text.substr(skipBlanks(text));
    if (!isRealSyntax(s)) return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars refuses both overflow and underflow; an underflow reads as zero.
        const std::string copy(s);
        const double approx = std::strtod(copy.c_str(), nullptr);
        if (std::isinf(approx)) return std::nullopt;
        value = approx;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::string_view s = text.substr(skipBlanks(text));
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !isDigit(s.front())) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string generalFormat(double value, int precision, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";

    // Round to `precision` significant digits: d.dddde[+-]xx
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, precision - 1);
    std::string_view text(buffer, result.ptr - buffer);
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (isDigit(c)) digits += c;
    int exponent = 0; // value = d.ddd * 10^exponent
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+'), text.data() + text.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const int integerDigits = exponent + 1;
    if (integerDigits <= precision && exponent >= -5) {
        if (integerDigits <= 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-integerDigits), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= integerDigits) {
            out += digits;
            out.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(integerDigits));
            out += decimalSeparator;
            out += digits.substr(static_cast<std::size_t>(integerDigits));
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += decimalSeparator;
        out += digits.substr(1);
    }
    out += 'E';
    if (exponent < 0) out += '-';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

} // namespace ferinax
