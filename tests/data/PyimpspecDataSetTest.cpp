#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "data/FormatRecogniser.h"

namespace ferinax {
namespace {

constexpr double TwoPi = 2 * 3.14159265358979323846;

TEST(PyimpspecDataSet, RecognisedByContentAndReadWithoutMaskedPoints) {
    const std::string text = R"({"version": 2, "label": "cell 3", "path": "",
        "frequencies": [1000.0, 100.0, 10.0],
        "real_impedances": [10.5, 12.0, 20.25],
        "imaginary_impedances": [-1.5, -4.0, -8.0],
        "mask": {"1": true, "2": false}})";
    EXPECT_EQ(recogniseFormat(text), DataFormat::PyimpspecJson);
    const auto spectrum = parseDataFile(text);
    ASSERT_TRUE(spectrum.ok()) << spectrum.message();
    EXPECT_EQ(spectrum->re, (std::vector<double>{10.5, 20.25}));
    EXPECT_EQ(spectrum->negIm, (std::vector<double>{1.5, 8.0}));
    EXPECT_DOUBLE_EQ(spectrum->frequency[1], 10 * TwoPi);
}

TEST(PyimpspecDataSet, TheOlderLayoutToo) {
    const auto spectrum = parseDataFile(
        R"({"version": 1, "frequency": [5], "real": [1], "imaginary": [-2], "mask": {}})");
    ASSERT_TRUE(spectrum.ok()) << spectrum.message();
    EXPECT_EQ(spectrum->negIm, (std::vector<double>{2}));
}

TEST(PyimpspecDataSet, BrokenFilesNameWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frequencies": [1, 2], "real_impedances": [1], "imaginary_impedances": [1, 2]})",
         "the frequencies and impedances differ in number"},
        {R"({"frequencies": [1], "imaginary_impedances": [1]})", "\"real_impedances\" is missing"},
        {R"({"frequencies": [1], "real_impedances": ["x"], "imaginary_impedances": [1]})",
         "\"real_impedances\" holds something other than a number"},
        {R"({"frequencies": [-1], "real_impedances": [1], "imaginary_impedances": [1]})",
         "a frequency is not positive"},
        {R"({"frequencies": [1], "real_impedances": [1], "imaginary_impedances": [1],
             "mask": {"5": true}})",
         "\"mask\" names no point: 5"},
        {R"({"frequencies": [1], "real_impedances": [1], "imaginary_impedances": [1],
             "mask": {"0": true}})",
         "it holds no unmasked point"},
        {R"({"frequencies": [1], )", "it is not a JSON object"},
    };
    for (const auto& [text, what] : cases) {
        const auto spectrum = parseDataFile(text);
        ASSERT_FALSE(spectrum.ok()) << text;
        EXPECT_EQ(spectrum.message(), std::string("Invalid pyimpspec/DearEIS JSON file: ") + what);
    }
}

} // namespace
} // namespace ferinax
