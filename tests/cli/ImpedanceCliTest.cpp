/*
 * Runs the impedance command on small circuits whose answer can be worked out by hand, then on
 * input it has to refuse. The accepted cases compare the printed text digit by digit, so they fix
 * the number format as well as the arithmetic. The refused cases share one parameterized test: a
 * table row supplies the words after the command, the exit status and a piece of the error
 * message.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"

namespace ferinax::test {
namespace {

TEST(ImpedanceCli, SeriesResistorAndCapacitor) {
    // Kind order puts C1 before R1 in the parameter vector.
    const CliResult r = runCli({"impedance", "--omega", "1000", "--code", "R*0-C-1-1*", "--values",
                                "1e-6,100"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Z = 100 - j / (1000 * 1e-6) = 100 - 1000j. The columns are the angular frequency, the real
    // part and the negated imaginary part, hence the positive 1000 at the end.
    EXPECT_EQ(r.out, " 1.00000000000000E+0003  1.00000000000000E+0002  1.00000000000000E+0003\r\n");
    EXPECT_EQ(r.err, "");
}

TEST(ImpedanceCli, DefaultValuesComeFromTheValuesColumn) {
    // R1 = 1000 and C1 = 0.00002 in parallel at w = 50: Y = (0.001, 0.001).
    const CliResult r = runCli({"impedance", "--code", "C*0-R-2-1*", "--omega", "50,100"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Z = 1 / Y = (0.001 - 0.001j) / 0.000002 = 500 - 500j. Each number takes 23 characters and
    // two separating spaces join three of them: 3 * 23 + 2 = 71.
    EXPECT_EQ(r.out.substr(0, 71),
              " 5.00000000000000E+0001  5.00000000000000E+0002  5.00000000000000E+0002");
    // One line is printed for each of the two frequencies.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

struct BadInput {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* message; // a part of the standard error text
};

// GoogleTest calls this to describe a failing parameter, which then shows up by its case name.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class ImpedanceCliRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(ImpedanceCliRefuses, WithOneLineAndNothingOnStandardOutput) {
    const BadInput& c = GetParam();
    std::vector<std::string> arguments = {"impedance"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliResult r = runCli(arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// Status 2 goes with wrong options, namely an unknown one or the missing --omega; status 1 goes
// with a circuit code or numbers that cannot be used. In the last case the values are R1 = 1, P1 =
// 0 and n1 = 1, so the zero belongs to the constant phase element.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpedanceCliRefuses,
    ::testing::Values(
        BadInput{"UnknownOption", {"--code", "R*0-C-1-1*", "--omega", "1", "--bogus", "1"}, 2,
                 "unknown option --bogus"},
        BadInput{"MissingOmega", {"--code", "R*0-C-1-1*"}, 2, "required"},
        BadInput{"OneElement", {"--code", "R*", "--omega", "1"}, 1, "at least two elements"},
        BadInput{"BadAnchor", {"--code", "R*x-C-1-1*", "--omega", "1"}, 1,
                 "'x' is not a valid integer value"},
        BadInput{"WrongValueCount", {"--code", "R*0-C-1-1*", "--values", "1", "--omega", "1"}, 1,
                 "2 parameters"},
        BadInput{"ValueNotANumber", {"--code", "R*0-C-1-1*", "--values", "1,1,5", "--omega", "1"},
                 1, "--values"},
        BadInput{"CommaDecimal", {"--code", "R*0-C-1-1*", "--values", "1e-6,1,5", "--omega", "1"},
                 1, "--values"},
        BadInput{"OmegaNotPositive", {"--code", "R*0-C-1-1*", "--omega", "0"}, 1, "above 0"},
        BadInput{"CpeWithZeroCoefficient",
                 {"--code", "P*0-R-1-1*", "--values", "1,0,1", "--omega", "1"}, 1,
                 "Floating point division by zero"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
