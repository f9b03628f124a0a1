#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "data/FileReading.h"
#include "data/ImpedancePyModelFile.h"

namespace ferinax {
namespace {

using Json = nlohmann::ordered_json;

// Files that impedance.py's CustomCircuit.save wrote: R0-p(R1,C1)-Wo1 with R0 a constant,
// before and after a fit.
std::string sample(const char* name) {
    return *readWholeFile(std::string(FERINAX_TEST_DATA_DIR) + "/" + name);
}

TEST(ImpedancePyModelFile, ReadsWhatImpedancePyWrites) {
    const auto fitted = parseImpedancePyModel(sample("impedancepy-model-fitted.json"));
    ASSERT_TRUE(fitted.ok()) << fitted.message();
    EXPECT_EQ(fitted->name, "sample");
    EXPECT_EQ(fitted->circuit, "R0-p(R1,C1)-Wo1");
    EXPECT_EQ(fitted->initialGuess, (std::vector<double>{100, 1e-6, 50, 0.2}));
    EXPECT_EQ(fitted->constants, (std::vector<std::pair<std::string, double>>{{"R0", 10}}));
    EXPECT_TRUE(fitted->fit);
    EXPECT_EQ(fitted->parameters, (std::vector<double>{100.0167204905425, 9.998898412025989e-07,
                                                       50.075495276446865, 0.19975786940940238}));
    EXPECT_EQ(fitted->confidence.size(), 4u);
    const auto unfitted = parseImpedancePyModel(sample("impedancepy-model-unfitted.json"));
    ASSERT_TRUE(unfitted.ok());
    EXPECT_FALSE(unfitted->fit);
    EXPECT_TRUE(unfitted->parameters.empty());
}

// Key by key, in impedance.py's order, with the same values; Python's separators too.
TEST(ImpedancePyModelFile, WritesImpedancePysLayout) {
    for (const char* name : {"impedancepy-model-fitted.json", "impedancepy-model-unfitted.json"}) {
        const std::string original = sample(name);
        const std::string written = impedancePyModelText(*parseImpedancePyModel(original));
        const Json theirs = Json::parse(original), ours = Json::parse(written);
        ASSERT_EQ(ours.size(), theirs.size()) << name;
        for (auto a = ours.begin(), b = theirs.begin(); a != ours.end(); ++a, ++b) {
            EXPECT_EQ(a.key(), b.key()) << name;
            EXPECT_EQ(a.value(), b.value()) << name << " " << a.key();
        }
        EXPECT_EQ(written.substr(0, 31), "{\"Name\": \"sample\", \"Circuit Str") << written;
    }
}

TEST(ImpedancePyModelFile, NonFiniteNumbersAndNullNameAsPythonWritesThem) {
    ImpedancePyModel model{std::nullopt, "R0-C0", {1, 2}, {}, true, {1.5, 2.5}, {NAN, INFINITY}};
    const std::string text = impedancePyModelText(model);
    EXPECT_EQ(text,
              "{\"Name\": null, \"Circuit String\": \"R0-C0\", \"Initial Guess\": [1.0, 2.0], "
              "\"Constants\": {}, \"Fit\": true, \"Parameters\": [1.5, 2.5], "
              "\"Confidence\": [NaN, Infinity]}");
    const auto back = parseImpedancePyModel(text);
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_FALSE(back->name);
    EXPECT_TRUE(std::isnan(back->confidence[0]));
    EXPECT_EQ(back->confidence[1], INFINITY);
}

TEST(ImpedancePyModelFile, BrokenFilesAreRefusedWithWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "it is not a JSON object"},
        {"{\"Name\": null}", "\"Circuit String\" is missing"},
        {"{\"Circuit String\": \"R0\"}", "\"Name\" is missing"},
        {"{\"Name\": null, \"Circuit String\": \"R0\", \"Initial Guess\": [\"a\"]}",
         "\"Initial Guess\" holds something other than a number"},
        {"{\"Name\": null, \"Circuit String\": \"R0\", \"Initial Guess\": [1], \"Constants\": {},"
         " \"Fit\": true, \"Parameters\": [1]}",
         "\"Confidence\" is missing"},
        {"{\"Name\": null, \"Circuit String\": \"R0\", \"Initial Guess\": [1], \"Constants\": {},"
         " \"Fit\": true, \"Parameters\": [1], \"Confidence\": []}",
         "\"Confidence\" and \"Parameters\" differ in length"},
    };
    for (const auto& [text, what] : cases) {
        const auto model = parseImpedancePyModel(text);
        ASSERT_FALSE(model.ok()) << text;
        EXPECT_EQ(model.message(), std::string("Invalid impedance.py model file: ") + what);
    }
}

TEST(ImpedancePyModelFile, SavedAtomicallyAndReadBack) {
    const auto path = std::filesystem::temp_directory_path() / "ferinax-model-file-test.json";
    const ImpedancePyModel model{"m", "R0-p(R1,C1)", {1, 2}, {{"R0", 3}}, false, {}, {}};
    ASSERT_TRUE(saveImpedancePyModel(path.string(), model).ok());
    EXPECT_EQ(*readImpedancePyModel(path.string()), model);
    std::filesystem::remove(path);
}

} // namespace
} // namespace ferinax
