// Standard errors against the scatter of fitted values: R1 + (C1 || R2) simulated with Gaussian
// noise of a known size, fitted over many noisy copies. The standard errors of each fit
// predict the spread of the fitted values over the copies, and s^2 the variance of the noise.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"

namespace ferinax::test {
namespace {

struct NoiseCase {
    const char* name;
    Weighting weighting;
    // Noise of each component: sigma ohms, or sigma times |Z| when proportional.
    double sigma;
    bool proportional;
};

void PrintTo(const NoiseCase& c, std::ostream* out) {
    *out << c.name;
}

// Standard normal draws by Box-Muller from a fixed generator, the same on every platform.
class Gaussian {
  public:
    explicit Gaussian(std::uint64_t seed) : m_random(seed) {}
    double operator()() {
        const double u1 = 1 - uniform(), u2 = uniform();
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

  private:
    double uniform() { return static_cast<double>(m_random() >> 11) * 0x1.0p-53; }
    std::mt19937_64 m_random;
};

Spectrum noisyCopy(const Spectrum& truth, const NoiseCase& c, Gaussian& normal) {
    Spectrum copy = truth;
    for (std::size_t k = 0; k < copy.size(); ++k) {
        const double scale = c.proportional ? std::hypot(truth.re[k], truth.negIm[k]) : 1;
        copy.re[k] += c.sigma * scale * normal();
        copy.negIm[k] += c.sigma * scale * normal();
    }
    return copy;
}

struct Moments {
    double sum = 0, squares = 0;
    int count = 0;
    void add(double x) {
        sum += x;
        squares += x * x;
        ++count;
    }
    double mean() const { return sum / count; }
    double deviation() const { return std::sqrt((squares - sum * sum / count) / (count - 1)); }
};

class StandardErrors : public ::testing::TestWithParam<NoiseCase> {};

// "Newton" minimises the weighted sum of squares itself, the estimate the covariance describes.
TEST_P(StandardErrors, MatchTheScatterOfFittedValues) {
    const NoiseCase& c = GetParam();
    constexpr int Copies = 200;
    const Spectrum truth = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(30));
    Gaussian normal(20240517);
    std::array<Moments, 3> fitted, errors;
    Moments variance;
    for (int copy = 0; copy < Copies; ++copy) {
        Model model = buildModel(RandCR);
        setTable(model.table, {"1e-3", "1e4", "1e5"}, {"1e-7", "1", "1"}, {"1.1e-5", "95", "1050"});
        const Spectrum data = noisyCopy(truth, c, normal);
        CoordOptim engine;
        UFormulaCalc formulas;
        FitSettings settings;
        settings.FitAlgorithm = "Newton";
        settings.FitFunction = c.weighting;
        const auto result = fitModel(settings, {engine, model.form, model.table, data, formulas});
        ASSERT_TRUE(result.ok()) << result.message();
        ASSERT_TRUE(result->covariance) << result->covarianceMessage;
        for (int i = 0; i < 3; ++i) {
            fitted[i].add(engine.ResultValues[i]);
            errors[i].add(*result->covariance->parameters[i].standardError);
        }
        variance.add(result->covariance->residualVariance);
    }
    for (int i = 0; i < 3; ++i) {
        const double ratio = errors[i].mean() / fitted[i].deviation();
        RecordProperty("se_over_scatter_" + std::to_string(i), testing::PrintToString(ratio));
        EXPECT_NEAR(ratio, 1, 0.2) << "parameter " << i;
    }
    RecordProperty("s2_over_noise_variance",
                   testing::PrintToString(variance.mean() / (c.sigma * c.sigma)));
    const double noiseVariance = c.sigma * c.sigma;
    EXPECT_NEAR(variance.mean() / noiseVariance, 1, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Noise, StandardErrors,
    ::testing::Values(NoiseCase{"UnweightedHalfOhm", Weighting::Unweighted, 0.5, false},
                      NoiseCase{"AmplitudeOnePercent", Weighting::Amplitude, 0.01, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
