/*
 * Runs the command line in the circuit notations it accepts (its own code, impedance.py strings
 * and CDC text) and compares exit status, output and error text. The conversion cases are table
 * driven and need no files. The later tests check that a notation means the same circuit to the
 * commands that compute: the same circuit is passed in different ways and the printed impedances
 * must match as text. The file-based tests chain commands through a test folder: simulate makes a
 * spectrum from known values, then fit or edit reads it and the written result is read back. Each
 * step needs the one before it, so its status is asserted first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "TestPaths.h"
#include "cli/CliRunner.h"
#include "support/FolderFiles.h"
#include "data/FileReading.h"
#include "data/ImpedancePyModelFile.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

// One row of the conversion table. The name becomes part of the test's name, and out is the
// complete expected output, final line feed included.
struct Conversion {
    const char* name;
    std::vector<std::string> arguments; // after "circuit"
    const char* out;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Conversion. Without it a failing case would be shown as raw bytes.
void PrintTo(const Conversion& c, std::ostream* out) {
    *out << c.name;
}

class CircuitCli : public ::testing::TestWithParam<Conversion> {};

TEST_P(CircuitCli, PrintsTheCircuitInTheOtherNotation) {
    const Conversion& c = GetParam();
    std::vector<std::string> arguments = {"circuit"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliResult r = runCli(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
}

// Ws1 = (Wsr, Wsc) = (40, 0.25) is Z0 = sqrt(2) 10, tau = 0.0625 in impedance.py and
// Y = 1/3200, B = 0.0625 in the CDC.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitCli,
    ::testing::Values(
        Conversion{"ImpedancePyToCode",
                   {"R0-p(R1,C1)-Wo1", "--to", "code"},
                   "R*0-R-1-1*1-A-1-2*1-C-2-3*\n"},
        Conversion{"ImpedancePyToPlainCdc", {"R0-p(R1,CPE1)-Ws1", "--to", "cdc"}, "[R(RQ)Ws]\n"},
        Conversion{
            "CdcToImpedancePy", {"R(RC)(RW)", "--to", "impedancepy"}, "R1-p(R2,C1)-p(R3,W1)\n"},
        Conversion{
            "CodeToImpedancePy", {"R*0-P-1-1*1-R-2-2*", "--to", "impedancepy"}, "R1-p(CPE1,R2)\n"},
        Conversion{"ValuesIntoTheCodesOrder",
                   {"R0-Ws1", "--values", "5,14.142135623730951,0.0625", "--to", "code"},
                   "R*0-D-1-1*\nvalues = 5,40,0.25\n"},
        Conversion{"ValuesIntoTheExtendedCdc",
                   {"R*0-D-1-1*", "--values", "5,40,0.25", "--to", "cdc"},
                   "[R{R=5}Ws{Y=0.00031250000000000001,B=0.0625,n=0.5f}]\n"},
        Conversion{"ExtendedCdcToImpedancePyWithItsValues",
                   {"[R{R=100}(R{R=200}C{C=8e-7})]", "--to", "impedancepy"},
                   "R1-p(R2,C1)\nvalues = 100,200,7.9999999999999996e-07\n"},
        Conversion{"GerischerIntoTheCdc",
                   {"G1-R0", "--values", "22.360679774997898,0.2,3", "--to", "cdc"},
                   "[G{Y=0.02,k=5,n=0.5f}R{R=3}]\n"}));

// Positions count from 1: in "R0-p(R1,La1)" the L is the ninth character, so the caret line has
// eight blanks before its mark. Nothing goes to the normal output on failure.
TEST(CircuitCliRefuses, BadTextWithACaretUnderItsPosition) {
    const CliResult r = runCli({"circuit", "R0-p(R1,La1)", "--to", "cdc"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "The element La1 (impedance.py's La) has no counterpart here at position 9\n"
                     "R0-p(R1,La1)\n"
                     "        ^\n");
}

TEST(CircuitCliRefuses, WhatHasNoCounterpartOrIsMissing) {
    // A missing or unknown --to gives status 2. A circuit that cannot be converted, a wrong number
    // of values and two circuit sources at once give status 1.
    const std::tuple<std::vector<std::string>, int, const char*> cases[] = {
        {{"circuit", "R*0-U-1-1*", "--to", "impedancepy"},
         1,
         "The element U1 has no counterpart in impedance.py"},
        {{"circuit", "R0-C1"}, 2, "--to is required"},
        {{"circuit", "R0-C1", "--to", "spice"}, 2, "--to must be code, impedancepy or cdc"},
        {{"circuit", "R0-C1", "--to", "code", "--values", "1"},
         1,
         "--values: 1 values are given; the circuit has 2 parameters"},
        {{"impedance", "--code", "R*0-C-1-1*", "--circuit", "R0-C1", "--omega", "1"},
         1,
         "give one of --code, --circuit and --model-json"},
    };
    for (const auto& [arguments, status, message] : cases) {
        const CliResult r = runCli(arguments);
        EXPECT_EQ(r.status, status) << message;
        // Only part of the error text is looked for, so a case does not fix what else is printed
        // around the message.
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

// The same circuit by its code (values in kind order C1, R1, R2) and in the peers' notations
// (values left to right) gives the same impedances.
TEST(CircuitInputCli, EveryNotationWhereverACodeIsAccepted) {
    const CliResult byCode = runCli({"impedance", "--code", "R*0-R-1-1*1-C-2-2*", "--values",
                                     "1e-6,10,100", "--omega", "10,1000"});
    ASSERT_EQ(byCode.status, 0) << byCode.err;
    // The value lists differ because the order does: 10,100,1e-6 from left to right is 1e-6,10,100
    // in kind order. The third entry carries its values in the text and takes no --values. The
    // last shows that a code given through --circuit keeps the code's own order.
    const std::vector<std::vector<std::string>> others = {
        {"--circuit", "R0-p(R1,C1)", "--values", "10,100,1e-6"},
        {"--circuit", "R(RC)", "--values", "10,100,1e-6"},
        {"--circuit", "[R{R=10}(R{R=100}C{C=1e-6})]"},
        {"--circuit", "R*0-R-1-1*1-C-2-2*", "--values", "1e-6,10,100"},
    };
    for (const auto& circuit : others) {
        std::vector<std::string> arguments = {"impedance", "--omega", "10,1000"};
        arguments.insert(arguments.end(), circuit.begin(), circuit.end());
        const CliResult r = runCli(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        // The text must be identical, so each notation has to reach the same numbers and not
        // merely close ones.
        EXPECT_EQ(r.out, byCode.out) << circuit[1];
    }
}

TEST(CircuitInputCli, AModelFileGivesItsCircuitAndFittedValues) {
    const std::string file = std::string(FERINAX_TEST_DATA_DIR) + "/impedancepy-model-fitted.json";
    const CliResult r = runCli({"impedance", "--model-json", file, "--omega", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    // R0 (the constant 10), R1, C1 and Wo1 of the file, by the peer's own parameters.
    const CliResult same = runCli({"impedance", "--circuit", "R0-p(R1,C1)-Wo1", "--values",
                                   "10,100.0167204905425,9.998898412025989e-07,50.075495276446865,"
                                   "0.19975786940940238",
                                   "--omega", "10"});
    // The model file keeps R0 as a constant apart from its four fitted values, while the circuit
    // string needs all five, so the 10 comes first in the list. The values are written with full
    // digits because the outputs are compared as text.
    EXPECT_EQ(r.out, same.out);
}

using FitJsonCli = TestFolder;

// A spectrum of R0-p(R1,C1)-Wo1 fitted in impedance.py's order with R0 fixed; the result leaves
// as the fit result JSON and as a model file whose fit is ours.
TEST_F(FitJsonCli, FitsInAPeerNotationAndWritesBothFiles) {
    const CliResult sim =
        runCli({"simulate", "--circuit", "R0-p(R1,C1)-Wo1", "--values", "10,100,1e-6,50,0.2",
                "--from", "0.01", "--to", "10000", "--points", "40"});
    ASSERT_EQ(sim.status, 0) << sim.err;
    { std::ofstream(path("data.txt")) << sim.out; }
    // The start values lie away from those used in simulate, except for R0, which --fix 1 holds at
    // 10 as the first parameter. The stream that wrote data.txt was closed by its own block, so
    // the file is complete here.
    const CliResult fit =
        runCli({"fit", path("data.txt"), "--circuit", "R0-p(R1,C1)-Wo1", "--initial",
                "10,90,2e-6,45,0.25", "--lower", "0,0,0,0,0.01", "--upper", "100,1000,1e-4,1000,1",
                "--fix", "1", "--json", path("fit.json"), "--model-json-out", path("model.json")});
    ASSERT_EQ(fit.status, 0) << fit.err;

    const auto result = nlohmann::json::parse(*readWholeFile(path("fit.json")));
    EXPECT_EQ(result["schema"], "ferinax-fit-result");
    EXPECT_EQ(result["version"], 1);
    // The elements are numbered anew from 1 within each kind, so the R0 and R1 given to fit come
    // back as R1 and R2. Below, peer[0] is thus the fixed resistance, peer[1] the fitted one and
    // peer[2] the capacitance.
    EXPECT_EQ(result["circuit"]["impedancepy"]["circuit"], "R1-p(R2,C1)-Wo1");
    EXPECT_EQ(result["circuit"]["code"]["circuit"], "R*0-R-1-1*1-A-1-2*1-C-2-3*");
    const auto& peer = result["circuit"]["impedancepy"]["parameters"];
    ASSERT_EQ(peer.size(), 5u);
    EXPECT_EQ(peer[0]["name"], "R1");
    // A fixed value must come back exactly, whereas the fitted ones are compared within a
    // tolerance.
    EXPECT_EQ(peer[0]["value"], 10.0);
    EXPECT_EQ(peer[0]["fixed"], true);
    EXPECT_NEAR(peer[1]["value"].get<double>(), 100, 1e-6);
    EXPECT_NEAR(peer[3]["value"].get<double>(), 50, 1e-6);  // Z0
    EXPECT_NEAR(peer[4]["value"].get<double>(), 0.2, 1e-9); // tau
    EXPECT_EQ(peer[4]["upper"], 1.0);                       // tau's own limit comes back
    EXPECT_TRUE(peer[3]["lower"].is_null());                // Z0 has no limit of its own here
    EXPECT_EQ(result["parameters"].size(), 5u);
    EXPECT_EQ(result["algorithm"], "LevMarq");
    EXPECT_EQ(result["weighting"], "Amplitude");

    const auto model = readImpedancePyModel(path("model.json"));
    ASSERT_TRUE(model.ok()) << model.message();
    EXPECT_EQ(model->circuit, "R1-p(R2,C1)-Wo1");
    // The fixed resistance is written as a constant and not as a parameter, which leaves four of
    // the five values for the fitted list.
    EXPECT_EQ(model->constants, (std::vector<std::pair<std::string, double>>{{"R1", 10}}));
    ASSERT_TRUE(model->fit);
    ASSERT_EQ(model->parameters.size(), 4u);
    // The shift by one skips the constant, which the JSON lists first: parameter 0 of the model is
    // peer[1]. Both files must give the same double, so neither may round it.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(model->parameters[k], peer[k + 1]["value"].get<double>()) << k;
    // The model's confidence entry holds the same number as the standard error in the JSON.
    EXPECT_EQ(model->confidence[0], peer[1]["standard_error"].get<double>());
}

// edit reads its --subtract-circuit by the same rules: the circuit that made a spectrum, given in
// impedance.py's notation, takes it down to rounding.
TEST_F(FitJsonCli, EditSubtractsACircuitGivenInAPeerNotation) {
    const CliResult sim = runCli({"simulate", "--circuit", "R0-p(R1,C1)-Wo1", "--values",
                                  "10,100,1e-6,50,0.2", "--points", "11"});
    ASSERT_EQ(sim.status, 0) << sim.err;
    { std::ofstream(path("data.txt")) << sim.out; }
    const CliResult edit =
        runCli({"edit", path("data.txt"), "--subtract-circuit", "--circuit", "R0-p(R1,C1)-Wo1",
                "--values", "10,100,1e-6,50,0.2", "-o", path("edited.txt")});
    ASSERT_EQ(edit.status, 0) << edit.err;
    // The edited file starts with the number of points, followed by one group of real part,
    // negated imaginary part and frequency for each point.
    std::istringstream edited(*readWholeFile(path("edited.txt")));
    int count = 0;
    edited >> count;
    ASSERT_EQ(count, 11);
    for (int i = 0; i < count; ++i) {
        // Starting from 1 makes a short file fail: a stream that has reached its end stores
        // nothing, so the sum stays 2 and misses the limit.
        double re = 1, negIm = 1, f = 0;
        edited >> re >> negIm >> f;
        // The series resistance alone contributed 10 to each real part, so a remainder below 1e-9
        // means that the whole circuit was removed.
        EXPECT_LT(std::abs(re) + std::abs(negIm), 1e-9) << f;
    }
}

} // namespace
} // namespace ferinax::test
