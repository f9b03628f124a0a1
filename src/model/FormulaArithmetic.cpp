#include "model/FormulaArithmetic.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ferinax::formula {
namespace {

static_assert(std::numeric_limits<Real>::digits == 64 && sizeof(Real) >= 10,
              "the formula evaluator expects the x87 80-bit extended format");

// Powers of ten that are exact in the 64-bit significand: 10^27 = 5^27 * 2^27 and 5^27 < 2^64.
constexpr int ExactPowers = 28;
constexpr std::array<Real, ExactPowers> powersOfTen() {
    std::array<Real, ExactPowers> table{};
    Real p = 1;
    for (Real& entry : table) {
        entry = p;
        p *= 10;
    }
    return table;
}
constexpr std::array<Real, ExactPowers> PowerOfTen = powersOfTen();

constexpr Real LowestScaled = 1e14L; // 15-digit integers lie in [1e14, 1e15)
constexpr Real HighestScaled = 1e15L;

// The binary exponent of a finite non-zero value, read from the sign-and-exponent field.
int binaryExponent(Real value) {
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return (signAndExponent & 0x7fff) - 16383;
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

// The scaled value y = |x| * 10^k lies in [1e14, 1e15); its integer nearest (ties to even, as
// the decimal conversion rounds) times 10^-k is the 15-digit value. With exact powers of ten both
// the scaling and the way back are single correctly rounded operations, the scaling error stays
// far below 1e-3, and only a fraction close to one half needs the exact decimal conversion.
Real roundSignificant(Real value) {
    const Real magnitude = std::fabs(value);
    if (!(magnitude > 0) || !std::isfinite(magnitude)) return value;
    // floor(e2 * log10(2)) within one; the loop below settles the last step.
    int k = SignificantDigits - 1 - ((binaryExponent(magnitude) * 78913) >> 18);
    Real scaled = 0;
    for (;;) {
        if (k >= ExactPowers || k <= -ExactPowers) return roundSignificantText(value);
        scaled = k >= 0 ? magnitude * PowerOfTen[k] : magnitude / PowerOfTen[-k];
        if (scaled >= HighestScaled) --k;
        else if (scaled < LowestScaled) ++k;
        else break;
    }
    auto digits = static_cast<std::int64_t>(scaled);
    const Real fraction = scaled - static_cast<Real>(digits);
    if (std::fabs(fraction - Real(0.5)) < Real(1e-3)) return roundSignificantText(value);
    if (fraction > Real(0.5)) ++digits;
    const auto integer = static_cast<Real>(digits);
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
