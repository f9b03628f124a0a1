/*
 * Supplies the extended-precision operations that formulas are computed with: decimal rounding,
 * binary operators and the function table. applyBinary and applyFunction dispatch on a
 * one-character code and pass computed results through finite, so overflow and NaN come back as
 * nullopt instead of spreading into later operations. A few inputs yield fixed values instead,
 * such as division by zero and large hyperbolic arguments. The functions keep no state between
 * calls.
 */
#include "model/formula/FormulaArithmetic.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace ferinax::formula {
namespace {

// The binary exponent of a value within double range, within one, read from its double: an
// 8-byte store forwards to the integer load, where the extended format's 10 bytes would stall.
int binaryExponent(Real value) {
    // A double keeps its exponent in 11 bits above the 52 fraction bits, biased by 1023: 8.0
    // stores 1026 and gives 3. Zero gives -1023.
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(value));
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

// a^n for n >= 1 by repeated squaring; the base is squared only while bits remain.
Real integerPower(Real a, std::uint32_t n) {
    // For n = 13, binary 1101, the product collects a, a^4 and a^8.
    Real result = 1;
    Real base = a;
    for (;;) {
        if (n & 1u) result *= base;
        n >>= 1;
        if (n == 0) return result;
        base *= base;
    }
}

std::optional<Real> finite(Real value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Real> power(Real a, Real b) {
    // Tested first, so 0^0 is 1.
    if (b == 0) return Real(1);
    if (a == 0 && b > 0) return Real(0);
    constexpr Real IntegerLimit = 2147483647;
    // Whole exponents are multiplied out, which admits negative bases: (-2)^3 is -8. The limit
    // lets the exponent fit the 32-bit counter; larger ones go through the logarithm and need a >
    // 0.
    if (b == std::trunc(b) && std::fabs(b) <= IntegerLimit) {
        const Real raised = integerPower(a, static_cast<std::uint32_t>(std::fabs(b)));
        // This also applies to negative exponents: if a^|b| overflows, the result is an error and
        // not a reciprocal near zero.
        if (!std::isfinite(raised)) return std::nullopt; // overflow
        if (b > 0) return raised;
        if (raised == 0) return std::nullopt; // reciprocal of zero
        return finite(1 / raised);
    }
    if (!(a > 0)) return std::nullopt; // ln of a value <= 0
    const Real exponent = b * std::log(a);
    if (!std::isfinite(exponent)) return std::nullopt;
    return finite(std::exp(exponent));
}

std::optional<Real> hyperbolic(Real x, Real (*f)(Real), bool odd) {
    // Only an odd function keeps the sign: at -10000 sinh gives -HyperbolicCeiling, cosh the
    // positive value.
    if (std::fabs(x) >= 10000) return (odd && x < 0) ? -HyperbolicCeiling : HyperbolicCeiling;
    return finite(f(x));
}

// std::cosh and std::sinh are overloaded; these wrappers give hyperbolic one plain function to
// point at.
Real coshOf(Real x) {
    return std::cosh(x);
}
Real sinhOf(Real x) {
    return std::sinh(x);
}

} // namespace

Real roundSignificantText(Real value) {
    if (!std::isfinite(value) || value == 0) return value;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value,
                                       std::chars_format::scientific, SignificantDigits - 1);
    // The preset value is what remains if from_chars does not store a number.
    Real result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

Real roundSignificant(Real value) {
    int scale = NoScaleHint;
    return roundSignificant(value, scale);
}

namespace rounding {

// floor(e2 * log10(2)) with 78913 / 2^18 for log10(2).
int estimatedScale(Real magnitude) {
    // The product is shifted arithmetically, which floors negative exponents too. The estimate can
    // be one low: 1000 has binary exponent 9, and 9 * 78913 >> 18 is 2, although its decimal
    // exponent is 3.
    return SignificantDigits - 1 - ((binaryExponent(magnitude) * 78913) >> 18);
}

} // namespace rounding

std::optional<Real> applyBinary(char op, Real a, Real b) {
    switch (op) {
    case '^':
        return power(a, b);
    case '/':
        // Precedes the division, so even 0 / 0 yields the constant, whatever the sign of a.
        if (b == 0) return DivisionByZeroValue;
        return finite(a / b);
    case '*':
        return finite(a * b);
    case '+':
        return finite(a + b);
    case '-':
        return finite(a - b);
    default:
        return std::nullopt;
    }
}

std::optional<Real> applyFunction(char code, Real x) {
    switch (code) {
    case 'A':
        return finite(std::exp(x));
    case 'B':
        if (x == 0) return std::nullopt;
        // Beyond 20 in magnitude coth differs from 1 or -1 by less than 1e-17, so the limit is
        // returned directly.
        if (x > 20) return Real(1);
        if (x < -20) return Real(-1);
        return finite(1 / std::tanh(x));
    case 'C':
        return finite(std::cos(x));
    case 'D':
        if (x <= 0) return std::nullopt;
        return finite(std::log10(x));
    case 'F':
        if (std::fabs(x) > 1) return std::nullopt;
        return finite(std::asin(x));
    case 'G':
        if (x > 20) return Real(1);
        if (x < -20) return Real(-1);
        return finite(std::tanh(x));
    case 'H':
        return hyperbolic(x, coshOf, false);
    case 'J':
        if (std::fabs(x) > 1) return std::nullopt;
        return finite(std::acos(x));
    case 'L':
        if (x <= 0) return std::nullopt;
        return finite(std::log(x));
    case 'M':
        return hyperbolic(x, sinhOf, true);
    case 'N':
        if (x == 0 || x == PiValue / 2 || x == PiValue) return std::nullopt;
        return finite(1 / std::tan(x));
    case 'O':
        return finite(std::atan(x));
    case 'S':
        return finite(std::sin(x));
    case 'T':
        // The comparison is exact: an argument just beside PiValue / 2 gives a large finite
        // tangent instead of an error.
        if (x == PiValue / 2) return std::nullopt;
        return finite(std::tan(x));
    default:
        return std::nullopt;
    }
}

} // namespace ferinax::formula
