#include <gtest/gtest.h>

#include "common/NumberText.h"

namespace ferinax {
namespace {

struct ShortCase {
    const char* name;
    double value;
    char separator;
    const char* text;
};

// Names the case in test listings.
void PrintTo(const ShortCase& c, std::ostream* out) {
    *out << c.name;
}

class ShortNumberFormat : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortNumberFormat, GivesTheTableText) {
    const ShortCase& c = GetParam();
    EXPECT_EQ(shortNumber(c.value, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortNumberFormat,
    ::testing::Values(ShortCase{"Zero", 0.0, '.', "0"}, ShortCase{"One", 1.0, '.', "1"},
                      ShortCase{"FiveIntegerDigits", 12345.0, '.', "12345"},
                      ShortCase{"SixIntegerDigitsGoScientific", 123456.0, '.', "1.2346E05"},
                      ShortCase{"RoundingUpToSixDigits", 99999.6, '.', "1E05"},
                      ShortCase{"RoundedToFiveDigits", 3.14159265, '.', "3.1416"},
                      ShortCase{"TrailingZerosDropped", 2.5000001, '.', "2.5"},
                      ShortCase{"Negative", -1234.567, '.', "-1234.6"},
                      ShortCase{"SmallestFixed", 0.00001, '.', "0.00001"},
                      ShortCase{"FixedBelowMilli", 0.00002, '.', "0.00002"},
                      ShortCase{"PerfectFitError", 7.62939453125e-5, '.', "0.000076294"},
                      ShortCase{"BelowSmallestFixed", 0.000002, '.', "2E-06"},
                      ShortCase{"RoundsUpToSmallestFixed", 9.999996e-6, '.', "0.00001"},
                      ShortCase{"TwoDigitExponent", 1e-14, '.', "1E-14"},
                      ShortCase{"ThreeDigitExponent", 1.5e-100, '.', "1.5E-100"},
                      ShortCase{"LargePositiveExponent", 6.02214076e23, '.', "6.0221E23"},
                      ShortCase{"NegativeScientific", -2.5e-7, '.', "-2.5E-07"},
                      ShortCase{"LocaleComma", 0.125, ',', "0,125"},
                      ShortCase{"LocaleCommaScientific", 1.5e-8, ',', "1,5E-08"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax
