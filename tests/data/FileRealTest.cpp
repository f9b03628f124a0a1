/*
 * Checks the fixed-width number text used in files: FileReal must give 23 characters for any of
 * the listed values, and parseReal must read the text back to within its rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "data/FileReal.h"

namespace ferinax {
namespace {

TEST(FileReal, TwentyThreeCharacters) {
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The width is made up of a sign or blank, one digit, the point, 14 decimals, E, the
    // exponent's sign and four exponent digits: 23 in all. 9.999999999999999e99 rounds up to the
    // next power of ten, which must raise the exponent and not add a digit. Values that are not
    // finite are padded on the left.
    const Case cases[] = {
        {12.5, " 1.25000000000000E+0001"},
        {-0.001, "-1.00000000000000E-0003"},
        {0, " 0.00000000000000E+0000"},
        {1e-300, " 1.00000000000000E-0300"},
        {-1.7976931348623157e308, "-1.79769313486232E+0308"},
        {2.0 / 3.0, " 6.66666666666667E-0001"},
        {9.999999999999999e99, " 1.00000000000000E+0100"},
        {std::nan(""), "                    Nan"},
        {inf, "                   +Inf"},
        {-inf, "                   -Inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileReal(c.value), c.text);
        EXPECT_EQ(FileReal(c.value).size(), 23u);
    }
}

TEST(FileReal, ReadsBackRoundedToFifteenSignificantDigits) {
    for (double value : {M_PI, -1e-7 / 3, 123456.789012345678, 6.02214076e23}) {
        const auto back = parseReal(FileReal(value));
        ASSERT_TRUE(back.has_value());
        // Fourteen decimals leave an error of at most half a unit in the last place. That is 5e-15
        // relative to a mantissa of 1 and less for larger ones.
        EXPECT_NEAR(*back, value, std::fabs(value) * 5e-15);
    }
}

} // namespace
} // namespace ferinax
