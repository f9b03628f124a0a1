#pragma once
// The value a symbolic operand enters a binary operation with: its 15-significant-digit decimal
// form read back. `roundSignificantText` goes through the decimal text and is the definition;
// `roundSignificant` gives the same value without the text. The hinted form is inline: it runs
// several times per formula at every frequency point.

#include <array>
#include <cmath>
#include <limits>

namespace ferinax::formula {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "the formula evaluator expects the x87 80-bit extended format");

inline constexpr int SignificantDigits = 15;
inline constexpr int NoScaleHint = 1 << 20;

Real roundSignificantText(Real value);
Real roundSignificant(Real value);

namespace rounding {

// Powers of ten that are exact in the 64-bit significand: 10^27 = 5^27 * 2^27 and 5^27 < 2^64.
inline constexpr int ExactPowers = 28;
constexpr std::array<Real, ExactPowers> powersOfTen(bool inverse) {
    std::array<Real, ExactPowers> table{};
    Real p = 1;
    for (Real& entry : table) {
        entry = inverse ? 1 / p : p;
        p *= 10;
    }
    return table;
}
inline constexpr std::array<Real, ExactPowers> PowerOfTen = powersOfTen(false);
inline constexpr std::array<Real, ExactPowers> InversePowerOfTen = powersOfTen(true); // rounded

inline constexpr Real LowestScaled = 1e14L; // 15-digit integers lie in [1e14, 1e15)
inline constexpr Real HighestScaled = 1e15L;
// Adding and subtracting 2^63 rounds a value below 2^62 to an integer, ties to even.
inline constexpr Real IntegerRounding = 9223372036854775808.0L;

inline bool inTable(int scale) {
    return scale < ExactPowers && scale > -ExactPowers;
}

// The scale k with |x| * 10^k in [1e14, 1e15), within one step.
int estimatedScale(Real magnitude);

inline Real scaledBy(Real magnitude, int scale) {
    return magnitude * (scale >= 0 ? PowerOfTen[scale] : InversePowerOfTen[-scale]);
}

} // namespace rounding

// The same value as roundSignificant, starting from the scale found for the previous value at
// the same place: values met at one place of a formula change little from point to point.
//
// The scaled value y = |x| * 10^k lies in [1e14, 1e15); its nearest integer (ties to even, as
// the decimal conversion rounds) times 10^-k is the 15-digit value. The way back is one
// correctly rounded operation on exact operands, as reading the decimal text is; the scaling
// is off by 1.1e-4 at most, so only a fraction within 1e-3 of one half needs the exact decimal
// conversion. Values beyond the table and non-finite values take the text form too.
[[gnu::always_inline]] inline Real roundSignificant(Real value, int& k) {
    using namespace rounding;
    const Real magnitude = std::fabs(value);
    if (!inTable(k)) {
        // Outside the table's scales anyway; the test also keeps the conversion to double in
        // estimatedScale from raising overflow or underflow flags that a caller may watch.
        if (!(magnitude >= Real(1e-20) && magnitude <= Real(1e50)))
            return roundSignificantText(value);
        k = estimatedScale(magnitude);
        if (!inTable(k)) return roundSignificantText(value);
    }
    if (magnitude == 0) return value;
    Real scaled = scaledBy(magnitude, k);
    // Up, then down: at a decade boundary the inexact scaling may overshoot one way, and there
    // both neighbours round to the same value.
    while (scaled < LowestScaled) {
        if (!inTable(++k)) return roundSignificantText(value);
        scaled = scaledBy(magnitude, k);
    }
    while (scaled >= HighestScaled) {
        if (!inTable(--k)) return roundSignificantText(value);
        scaled = scaledBy(magnitude, k);
    }
    const Real integer = (scaled + IntegerRounding) - IntegerRounding;
    if (std::fabs(scaled - integer) > Real(0.499)) return roundSignificantText(value);
    const Real rounded = k >= 0 ? integer / PowerOfTen[k] : integer * PowerOfTen[-k];
    return value < 0 ? -rounded : rounded;
}

} // namespace ferinax::formula
