// The 15-digit rounding of symbolic operands: the fast form must equal the decimal text form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "model/formula/FormulaArithmetic.h"

namespace ferinax::formula {
namespace {

// Reads the decimal straight into the wide type; going through a double would already lose digits
// that the comparisons depend on.
Real fromText(const char* text) {
    return std::strtold(text, nullptr);
}

bool sameValue(Real a, Real b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// The expected result is kept as decimal text, so a case states the 15 digits themselves and is
// converted in one place, by `fromText`.
struct KnownRounding {
    const char* name;
    Real value;
    const char* rounded;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const KnownRounding& c, std::ostream* out) { *out << c.name; }

class RoundingKnown : public ::testing::TestWithParam<KnownRounding> {};

TEST_P(RoundingKnown, FastAndTextFormsGiveTheDecimal) {
    const KnownRounding& c = GetParam();
    EXPECT_TRUE(sameValue(roundSignificantText(c.value), fromText(c.rounded)));
    EXPECT_TRUE(sameValue(roundSignificant(c.value), fromText(c.rounded)));
}

// The last argument names each test after its case, so names must be unique and made of letters,
// digits or underscores. In the tie cases the 15 digits end just before the .5, and the even
// neighbour wins: ...000.5 goes down to ...000 and ...001.5 goes up to ...002.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundingKnown,
    ::testing::Values(KnownRounding{"Third", 1 / 3.0L, "0.333333333333333"},
                      KnownRounding{"TwoThirdsUp", -2 / 3.0L, "-0.666666666666667"},
                      KnownRounding{"Pi", PiValue, "3.14159265358979"},
                      KnownRounding{"Exact", 0.5L, "0.5"},
                      KnownRounding{"TieToEven", 100000000000000.5L, "100000000000000"},
                      KnownRounding{"TieToEvenUp", 100000000000001.5L, "100000000000002"},
                      KnownRounding{"CarryIntoNextDecade", 9.9999999999999999L, "10"},
                      KnownRounding{"Large", 1.23456789012345678e300L, "1.23456789012346e300"},
                      KnownRounding{"Small", 1.23456789012345678e-300L, "1.23456789012346e-300"},
                      KnownRounding{"Zero", 0.0L, "0"}, KnownRounding{"NegativeZero", -0.0L, "-0"},
                      KnownRounding{"BeyondDouble", HyperbolicCeiling, "4.93070186906433e4329"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random significands over the whole exponent range of the hot path and beyond it.
TEST(Rounding, FastFormEqualsTextFormOnRandomValues) {
    std::mt19937_64 random(20240611);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        // Setting the top bit puts the significand between 2^63 and 2^64, so all 64 bits count.
        const auto significand = static_cast<Real>(random() | (1ULL << 63));
        // The -64 offsets the size of the significand. The exponent runs from -264 to 135, which
        // gives magnitudes from 2^-201 to about 2^199.
        const int exponent = static_cast<int>(random() % 400) - 200 - 64;
        Real value = std::ldexp(significand, exponent);
        if (random() & 1) value = -value;
        if (!sameValue(roundSignificant(value), roundSignificantText(value))) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Values next to a rounding boundary: 16-digit decimals ending in 5, and exact halves.
TEST(Rounding, FastFormEqualsTextFormNextToTies) {
    std::mt19937_64 random(7);
    int mismatches = 0;
    for (int i = 0; i < 50000; ++i) {
        // The sum has 16 digits, so dividing by 10 leaves exactly 15, from 10^14 to 10^15 - 1.
        const std::uint64_t digits = (1000000000000000ULL + random() % 9000000000000000ULL) / 10;
        const int exponent = static_cast<int>(random() % 60) - 30;
        const std::string text = std::to_string(digits) + "5e" + std::to_string(exponent);
        // The appended 5 is a 16th digit, a tie in decimal, but binary often cannot hold it
        // exactly, so the value may lie slightly to either side.
        const Real nearTie = fromText(text.c_str());
        // This tie is exact: the digits stay below 2^50, which leaves room for the half.
        const Real half = static_cast<Real>(digits) + 0.5L;
        for (Real value :
             {nearTie, half, std::nextafter(half, Real(0)), std::nextafter(half, Real(1e30))})
            if (!sameValue(roundSignificant(value), roundSignificantText(value))) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Powers of ten and their neighbours, where the scaled value sits on the edge of its decade.
TEST(Rounding, FastFormEqualsTextFormAtDecadeBoundaries) {
    int mismatches = 0;
    for (int exponent = -60; exponent <= 60; ++exponent) {
        const std::string text = "1e" + std::to_string(exponent);
        const Real decade = fromText(text.c_str());
        // The power of ten rounded to a double can differ from the one rounded to Real, as for
        // 1e-1, and so adds another neighbour of the boundary.
        const double decadeDouble = std::strtod(text.c_str(), nullptr);
        for (Real value :
             {decade, std::nextafter(decade, Real(0)), std::nextafter(decade, Real(1e300)),
              Real(decadeDouble), 9.99999999999999949L * decade, 9.99999999999999951L * decade})
            if (!sameValue(roundSignificant(value), roundSignificantText(value))) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Rounding, EveryDoubleOfTheUsualRangesRoundsAlike) {
    std::mt19937_64 random(3);
    // Drawing the logarithm gives every decade from 1e-20 to 1e20 a like share; drawing the value
    // itself would put about nine in ten into the top decade.
    std::uniform_real_distribution<double> logarithm(-20, 20);
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        const double value = std::pow(10.0, logarithm(random));
        if (!sameValue(roundSignificant(value), roundSignificantText(value))) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace ferinax::formula
