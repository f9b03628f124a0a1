#include "model/FormulaArithmetic.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ferinax::formula {
namespace {

static_assert(std::numeric_limits<Real>::digits == 64,
              "the formula evaluator expects the x87 80-bit extended format");

// Powers of ten that are exact in the 64-bit significand: 10^27 = 5^27 * 2^27 and 5^27 < 2^64.
constexpr int ExactPowers = 28;
constexpr std::array<Real, ExactPowers> powersOfTen(bool inverse) {
    std::array<Real, ExactPowers> table{};
    Real p = 1;
    for (Real& entry : table) {
        entry = inverse ? 1 / p : p;
        p *= 10;
    }
    return table;
}
constexpr std::array<Real, ExactPowers> PowerOfTen = powersOfTen(false);
constexpr std::array<Real, ExactPowers> InversePowerOfTen = powersOfTen(true); // rounded

constexpr Real LowestScaled = 1e14L; // 15-digit integers lie in [1e14, 1e15)
constexpr Real HighestScaled = 1e15L;
// Adding and subtracting 2^63 rounds a value below 2^62 to an integer, ties to even.
constexpr Real IntegerRounding = 9223372036854775808.0L;

// The binary exponent of a value within double range, within one, read from its double: an
// 8-byte store forwards to the integer load, where the extended format's 10 bytes would stall.
int binaryExponent(Real value) {
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(value));
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

// a^n for n >= 1 by repeated squaring; the base is squared only while bits remain.
Real integerPower(Real a, std::uint32_t n) {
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
    if (b == 0) return Real(1);
    if (a == 0 && b > 0) return Real(0);
    constexpr Real IntegerLimit = 2147483647;
    if (b == std::trunc(b) && std::fabs(b) <= IntegerLimit) {
        const Real raised = integerPower(a, static_cast<std::uint32_t>(std::fabs(b)));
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
    if (std::fabs(x) >= 10000) return (odd && x < 0) ? -HyperbolicCeiling : HyperbolicCeiling;
    return finite(f(x));
}

Real coshOf(Real x) { return std::cosh(x); }
Real sinhOf(Real x) { return std::sinh(x); }

} // namespace

Real roundSignificantText(Real value) {
    if (!std::isfinite(value) || value == 0) return value;
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                      SignificantDigits - 1);
    Real result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

// The scaled value y = |x| * 10^k lies in [1e14, 1e15); its nearest integer (ties to even, as
// the decimal conversion rounds) times 10^-k is the 15-digit value. The way back is one
// correctly rounded operation on exact operands, as reading the decimal text is; the scaling
// is off by 1.1e-4 at most, so only a fraction within 1e-3 of one half needs the exact decimal
// conversion. Zero, values beyond the table and non-finite values take the text form too.
Real roundSignificant(Real value) {
    const Real magnitude = std::fabs(value);
    // Outside the table's decades anyway; the test also keeps the conversion to double from
    // raising overflow or underflow flags that a caller may be watching.
    if (!(magnitude >= Real(1e-20) && magnitude <= Real(1e50))) return roundSignificantText(value);
    // floor(e2 * log10(2)) with 78913 / 2^18 for log10(2): the decade within one step.
    int k = SignificantDigits - 1 - ((binaryExponent(magnitude) * 78913) >> 18);
    const auto inTable = [](int exponent) { return exponent < ExactPowers && exponent > -ExactPowers; };
    const auto scaledBy = [magnitude](int exponent) {
        return magnitude * (exponent >= 0 ? PowerOfTen[exponent] : InversePowerOfTen[-exponent]);
    };
    if (!inTable(k)) return roundSignificantText(value);
    Real scaled = scaledBy(k);
    // Up, then down: at a decade boundary the inexact scaling may overshoot one way, and there
    // both neighbours round to the same value.
    while (scaled < LowestScaled) {
        if (!inTable(++k)) return roundSignificantText(value);
        scaled = scaledBy(k);
    }
    while (scaled >= HighestScaled) {
        if (!inTable(--k)) return roundSignificantText(value);
        scaled = scaledBy(k);
    }
    const Real integer = (scaled + IntegerRounding) - IntegerRounding;
    if (std::fabs(scaled - integer) > Real(0.499)) return roundSignificantText(value);
    const Real rounded = k >= 0 ? integer / PowerOfTen[k] : integer * PowerOfTen[-k];
    return value < 0 ? -rounded : rounded;
}

std::optional<Real> applyBinary(char op, Real a, Real b) {
    switch (op) {
    case '^': return power(a, b);
    case '/':
        if (b == 0) return DivisionByZeroValue;
        return finite(a / b);
    case '*': return finite(a * b);
    case '+': return finite(a + b);
    case '-': return finite(a - b);
    default: return std::nullopt;
    }
}

std::optional<Real> applyFunction(char code, Real x) {
    switch (code) {
    case 'A': return finite(std::exp(x));
    case 'B':
        if (x == 0) return std::nullopt;
        if (x > 20) return Real(1);
        if (x < -20) return Real(-1);
        return finite(1 / std::tanh(x));
    case 'C': return finite(std::cos(x));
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
    case 'H': return hyperbolic(x, coshOf, false);
    case 'J':
        if (std::fabs(x) > 1) return std::nullopt;
        return finite(std::acos(x));
    case 'L':
        if (x <= 0) return std::nullopt;
        return finite(std::log(x));
    case 'M': return hyperbolic(x, sinhOf, true);
    case 'N':
        if (x == 0 || x == PiValue / 2 || x == PiValue) return std::nullopt;
        return finite(1 / std::tan(x));
    case 'O': return finite(std::atan(x));
    case 'S': return finite(std::sin(x));
    case 'T':
        if (x == PiValue / 2) return std::nullopt;
        return finite(std::tan(x));
    default: return std::nullopt;
    }
}

} // namespace ferinax::formula
