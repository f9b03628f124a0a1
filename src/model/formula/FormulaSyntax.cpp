/*
 * Recognises the pieces of a prepared formula: function codes, the bounds of an operand next to an
 * operator, and what an operand stands for. layoutValid checks neighbouring characters of the
 * whole text and must run before result tokens are inserted, since it refuses z. parseOperand then
 * judges a single operand without its sign and hands numbers to parseNumber. Operand bounds and
 * number reading must agree that a minus belongs to a number only after a capital E.
 */
#include "model/formula/FormulaSyntax.h"

#include <charconv>
#include <string>

namespace ferinax::formula {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isParenthesis(char c) {
    return c == '(' || c == ')';
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

long long saturatedValue(std::string_view digits) {
    // Growth stops once the value passes 100000000, so it never exceeds 1000000009 and a long
    // digit string cannot overflow.
    long long value = 0;
    for (char c : digits) value = value > 100000000 ? value : value * 10 + (c - '0');
    return value;
}

// The decimal exponent of the leading non-zero digit; decides whether a number beyond the
// extended range is too large (invalid) or too small (zero).
long long leadingExponent(std::string_view mantissa, int integerDigits, long long exponent) {
    // For 0.00123 there is one integer digit and the 1 stands at position 3, so the result is 1 -
    // 1 - 3 = -3 plus the exponent.
    int position = 0;
    for (char c : mantissa) {
        if (!isDigit(c)) continue;
        if (c != '0') return integerDigits - 1 - position + exponent;
        ++position;
    }
    return 0;
}

std::optional<Real> parseNumber(std::string_view text, char separator) {
    std::size_t i = skipDigits(text, 0);
    const int integerDigits = static_cast<int>(i);
    std::size_t digitCount = i;
    if (i < text.size() && text[i] == separator) {
        const std::size_t after = skipDigits(text, i + 1);
        digitCount += after - i - 1;
        i = after;
    }
    // Digits may stand on either side of the separator, so 5. and .5 both pass this test while a
    // lone separator does not.
    if (digitCount == 0) return std::nullopt;
    const std::string_view mantissa = text.substr(0, i);
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        const bool minusAllowed = text[i] == 'E';
        ++i;
        const bool negative = minusAllowed && i < text.size() && text[i] == '-';
        if (negative) ++i;
        const std::size_t end = skipDigits(text, i);
        if (end == i) return std::nullopt;
        exponent = saturatedValue(text.substr(i, end - i)) * (negative ? -1 : 1);
        i = end;
    }
    if (i != text.size()) return std::nullopt;

    std::string canonical(text);
    // from_chars accepts only a point, whatever the separator is. The mantissa is longer than its
    // integer digits exactly when a separator was found.
    if (integerDigits < static_cast<int>(mantissa.size())) canonical[integerDigits] = '.';
    Real value = 0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (error == std::errc::result_out_of_range) {
        // 1E-9999 has the leading exponent -9999 and reads as zero; 1E9999 is an error.
        if (leadingExponent(mantissa, integerDigits, exponent) < 0) return Real(0);
        return std::nullopt;
    }
    if (error != std::errc() || end != canonical.data() + canonical.size()) return std::nullopt;
    return value;
}

std::optional<int> indexAfter(std::string_view text, int highest) {
    // At most five digits are accepted, so index stays within int, and a leading zero is refused,
    // which leaves one spelling per index.
    if (text.size() < 2 || text[1] == '0' || text.size() > 6) return std::nullopt;
    int index = 0;
    for (char c : text.substr(1)) {
        if (!isDigit(c)) return std::nullopt;
        index = index * 10 + (c - '0');
    }
    if (index < 1 || index > highest) return std::nullopt;
    return index;
}

} // namespace

bool isFunctionCode(char c) {
    // E and P are absent, as they serve exponents and parameters.
    return c != 0 && std::string_view("ABCDFGHJLMNOST").find(c) != std::string_view::npos;
}

std::size_t operandEnd(std::string_view text, std::size_t start) {
    std::size_t i = start;
    while (i < text.size() && !isParenthesis(text[i])) {
        // In 1E-5+2 the minus follows E and is passed over, so the operand ends at the plus, index
        // 4.
        if (isOperator(text[i]) && !(text[i] == '-' && i > start && text[i - 1] == 'E')) break;
        ++i;
    }
    return i;
}

std::size_t operandBegin(std::string_view text, std::size_t end) {
    std::size_t i = end;
    while (i > 0 && !isParenthesis(text[i - 1])) {
        const char c = text[i - 1];
        // Mirrors the test in operandEnd; i >= 2 keeps the look-back inside the text.
        if (isOperator(c) && !(c == '-' && i >= 2 && text[i - 2] == 'E')) break;
        --i;
    }
    return i;
}

std::optional<Operand> parseOperand(std::string_view text, char separator, int parameterCount,
                                    int intermediateCount) {
    using Kind = Operand::Kind;
    if (text.empty()) return std::nullopt;
    if (text == "w" || text == "W") return Operand{Kind::Omega};
    if (text == "i") return Operand{Kind::Pi};
    if (text[0] == 'P') {
        // One digit: P1 ... P5, never above the parameter store.
        if (text.size() != 2 || text[1] < '1' || text[1] > '0' + parameterCount)
            return std::nullopt;
        return Operand{Kind::Parameter, 0, text[1] - '0'};
    }
    if (text[0] == 'z') {
        const auto index = indexAfter(text, intermediateCount);
        if (!index) return std::nullopt;
        return Operand{Kind::Intermediate, 0, *index};
    }
    const auto number = parseNumber(text, separator);
    if (!number) return std::nullopt;
    return Operand{Kind::Number, *number, 0};
}

bool layoutValid(std::string_view prepared) {
    const std::size_t n = prepared.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = prepared[i];
        // Beyond both ends the text counts as enclosed in parentheses, so a formula may itself
        // begin and end with one.
        const char before = i > 0 ? prepared[i - 1] : '(';
        const char after = i + 1 < n ? prepared[i + 1] : ')';
        const char second = i + 2 < n ? prepared[i + 2] : ')';
        switch (c) {
        case 'z':
            return false;
        case '(':
            // There is no implied multiplication: 2(3) fails here, and (3)2 fails at its closing
            // parenthesis.
            if (!(before == '(' || isOperator(before) || isFunctionCode(before))) return false;
            break;
        case ')':
            if (!(after == ')' || isOperator(after))) return false;
            break;
        case 'E':
            if (!(isDigit(after) || (after == '-' && isDigit(second)))) return false;
            break;
        case 'e':
            if (!isDigit(after)) return false;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace ferinax::formula
