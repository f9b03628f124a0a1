// A point at f = 0 (the DC point some instruments write) or a frequency that is not a number
// refuses every Kramers-Kronig test with a message naming the point, instead of "Nan" and "-Inf"
// in its table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "analysis/AutoLinearKK.h"
#include "analysis/LinearKK.h"
#include "analysis/LogKK.h"

namespace ferinax {
namespace {

// Five points of R + (R || C), frequencies descending from 1 kHz; `bad` replaces point `at`.
Spectrum withFrequency(std::size_t at, double bad) {
    Spectrum s;
    for (double f : {1000.0, 100.0, 10.0, 1.0, 0.1}) {
        const double w = 2 * M_PI * f;
        const double denominator = 1 + std::pow(w * 100 * 1e-5, 2);
        s.frequency.push_back(w);
        s.re.push_back(10 + 100 / denominator);
        s.negIm.push_back(100 * w * 100 * 1e-5 / denominator);
    }
    s.frequency[at] = bad;
    return s;
}

using Test = std::function<Status(const Spectrum&)>;

struct Case {
    const char* name;
    Test run;
};

const Case Tests[] = {
    {"Linear KK test",
     [](const Spectrum& s) -> Status {
         auto r = linearKKTest(s, DefaultRatio);
         return r ? Status{} : fail(r.message());
     }},
    {"Log-KK test",
     [](const Spectrum& s) -> Status {
         auto r = logKKTest(s);
         return r ? Status{} : fail(r.message());
     }},
    {"automatic Linear KK test",
     [](const Spectrum& s) -> Status {
         auto r = autoLinearKKTest(s);
         return r ? Status{} : fail(r.message());
     }},
};

TEST(KramersKronigFrequencies, EveryTestRefusesAPointThatIsNotAboveZero) {
    for (const Case& test : Tests) {
        ASSERT_TRUE(test.run(withFrequency(0, 2 * M_PI * 1000)).ok()) << test.name;
        for (std::size_t at : {0u, 2u, 4u}) {
            const Status zero = test.run(withFrequency(at, 0));
            ASSERT_FALSE(zero.ok()) << test.name;
            EXPECT_EQ(zero.message(), "Invalid frequency at point " + std::to_string(at + 1) +
                                          ": 0 Hz; the " + test.name +
                                          " needs frequencies above 0");
        }
        const Status nan = test.run(withFrequency(1, std::numeric_limits<double>::quiet_NaN()));
        ASSERT_FALSE(nan.ok()) << test.name;
        EXPECT_NE(nan.message().find("at point 2"), std::string::npos) << nan.message();
        EXPECT_FALSE(test.run(withFrequency(3, -1)).ok()) << test.name;
    }
}

} // namespace
} // namespace ferinax
