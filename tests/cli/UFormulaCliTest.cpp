// ferinax-cli impedance with a U element: its formulas, their checks and the locale's decimal
// separator inside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace ferinax::test {
namespace {

const char* const FormulaMessage =
    "Error in calculations of U impedance. Possible syntax error in the definition of U1\n"
    "or initial values are far from optimum. Please, check syntax, number of parameters, "
    "initial values";

// U1 in series with R1; the vector holds R1 first, then UP1 ... UPn.
const char* const UAndResistor = "U*0-R-1-1*";

std::vector<double> numbersOf(const std::string& out) {
    std::istringstream in(out);
    std::vector<double> numbers;
    for (double x; in >> x;) numbers.push_back(x);
    return numbers;
}

TEST(UFormulaCli, ParallelRcFormulasMatchTheBuiltInCircuit) {
    const std::string omegas = "0.5,1,37.7,1000,2.2e4,1e6";
    const CliResult u =
        runCli({"impedance", "--code", UAndResistor, "--uparams", "2", "--re", "P1/(1+(w*P1*P2)^2)",
                "--im", "w*P1^2*P2/(1+(w*P1*P2)^2)", "--values", "0,100,1e-5", "--omega", omegas});
    const CliResult builtIn =
        runCli({"impedance", "--code", "C*0-R-2-1*", "--values", "1e-5,100", "--omega", omegas});
    ASSERT_EQ(u.status, 0) << u.err;
    ASSERT_EQ(builtIn.status, 0) << builtIn.err;
    const std::vector<double> a = numbersOf(u.out), b = numbersOf(builtIn.out);
    ASSERT_EQ(a.size(), 18u);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-13 * std::abs(b[i])) << i;
    // At w R C = 1 both parts are R / 2.
    EXPECT_NE(
        u.out.find(" 1.00000000000000E+0003  5.00000000000000E+0001  5.00000000000000E+0001\r\n"),
        std::string::npos)
        << u.out;
}

TEST(UFormulaCli, FormulaOfFrequencyAndSeries) {
    // ReZ = R1 + exp(-w P2) P1, -ImZ = 0.
    const CliResult r =
        runCli({"impedance", "--code", UAndResistor, "--uparams", "2", "--re", "exp(-w*P2)*P1",
                "--im", "0", "--values", "10,4,0.001", "--omega", "1000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> numbers = numbersOf(r.out);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_NEAR(numbers[1], 10 + 4 * std::exp(-1.0), 1e-13);
    EXPECT_EQ(numbers[2], 0.0);
}

struct RefusedFormula {
    const char* name;
    std::vector<std::string> arguments; // after --code and --omega
    const char* message;
};

void PrintTo(const RefusedFormula& c, std::ostream* out) { *out << c.name; }

class UFormulaCliRefuses : public ::testing::TestWithParam<RefusedFormula> {};

TEST_P(UFormulaCliRefuses, WithTheMessageAndNoOutput) {
    const RefusedFormula& c = GetParam();
    std::vector<std::string> arguments = {"impedance", "--code", UAndResistor, "--omega", "1,10"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliResult r = runCli(arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UFormulaCliRefuses,
    ::testing::Values(
        RefusedFormula{"ParameterCountMisfit",
                       {"--uparams", "3", "--re", "P1/(1+w*P2)", "--im", "0"},
                       "Parser error: number of parameters misfit in U[3]"},
        RefusedFormula{"UpperCaseFunctionName", {"--re", "Sin(w)*P1"}, FormulaMessage},
        RefusedFormula{
            "LogOfNegativeParameter", {"--re", "ln(P1)", "--values", "1,-2"}, FormulaMessage},
        RefusedFormula{"ParameterAboveCount", {"--uparams", "2", "--re", "P2*P3"}, FormulaMessage},
        RefusedFormula{"BeyondDoubleRange", {"--re", "cosh(20000)*P1"}, FormulaMessage},
        // The test environment's locale writes "." as its decimal separator.
        RefusedFormula{"CommaInThisLocale", {"--re", "0,5*P1"}, FormulaMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// A locale with a decimal comma, compiled into a private folder when the system has the tools.
class CommaLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/ferinax-locale-XXXXXX";
        if (!::mkdtemp(pattern.data())) return;
        folder = pattern;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        available = std::system(command.c_str()) == 0;
        // The C library keeps the list of LOCPATH for the whole process; a leak checker in a
        // sanitizer build would report it at exit.
        std::ofstream(folder + "/leaks.supp") << "leak:__argz_add_sep\n";
    }
    static void TearDownTestSuite() {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    void SetUp() override {
        if (!available) GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
        ::setenv("LOCPATH", folder.c_str(), 1);
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
        ::setenv("LSAN_OPTIONS", ("suppressions=" + folder + "/leaks.supp").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("LOCPATH");
        ::unsetenv("LC_ALL");
        ::unsetenv("LSAN_OPTIONS");
    }

    static CliResult runWithFormula(const std::string& re) {
        return runCli(
            {"impedance", "--code", UAndResistor, "--re", re, "--values", "3,4", "--omega", "1"});
    }

    static inline std::string folder;
    static inline bool available = false;
};

TEST_F(CommaLocale, NumbersInFormulasUseTheComma) {
    const CliResult r = runWithFormula("0,5*P1");
    ASSERT_EQ(r.status, 0) << r.err;
    // Files keep the point: R1 + 0.5 * UP1 = 5.
    EXPECT_EQ(r.out, " 1.00000000000000E+0000  5.00000000000000E+0000  0.00000000000000E+0000\r\n");
}

TEST_F(CommaLocale, APointIsAFormulaError) {
    const CliResult r = runWithFormula("0.5*P1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(FormulaMessage), std::string::npos) << r.err;
}

} // namespace
} // namespace ferinax::test
