// The covariance of the fitted parameters against an analytic Jacobian, a pair the data only
// determine as a product, and a pair the data barely tell apart.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include <Eigen/Dense>

#include "fit/Covariance.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

using Complex = std::complex<double>;

const std::vector<std::string> NamesCR = {"C1", "R1", "R2"};

// R1 + (C1 || R2) with a small deterministic misfit on top, so that s^2 is not 0.
Spectrum perturbedCR(const std::vector<double>& omega) {
    Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omega);
    for (std::size_t k = 0; k < data.size(); ++k) {
        data.re[k] *= 1 + 0.01 * std::sin(3.0 * k);
        data.negIm[k] *= 1 + 0.01 * std::cos(5.0 * k);
    }
    return data;
}

// s^2 (J^T J)^-1 from the analytic derivatives of Z = R1 + R2 / (1 + j w R2 C1), weighted by the
// measured |Z| ("Amplitude").
Eigen::Matrix3d analyticCovariance(const Spectrum& data, const std::vector<double>& p) {
    const double C1 = p[0], R1 = p[1], R2 = p[2];
    const Eigen::Index N = static_cast<Eigen::Index>(data.size());
    Eigen::MatrixXd J(2 * N, 3);
    Eigen::VectorXd r(2 * N);
    for (Eigen::Index k = 0; k < N; ++k) {
        const double w = data.frequency[k];
        const Complex d = 1.0 + Complex(0, w * R2 * C1);
        const Complex Z = R1 + R2 / d;
        const std::array<Complex, 3> dZ = {Complex(0, -w * R2 * R2) / (d * d), 1.0, 1.0 / (d * d)};
        const double weight = std::hypot(data.re[k], data.negIm[k]);
        r[2 * k] = (data.re[k] - Z.real()) / weight;
        r[2 * k + 1] = (data.negIm[k] + Z.imag()) / weight;
        for (int i = 0; i < 3; ++i) {
            J(2 * k, i) = dZ[i].real() / weight;
            J(2 * k + 1, i) = -dZ[i].imag() / weight;
        }
    }
    const double s2 = r.squaredNorm() / static_cast<double>(2 * N - 3);
    return s2 * (J.transpose() * J).inverse();
}

CovarianceResult covarianceCR(const Spectrum& data, const std::vector<double>& values) {
    const Model model = buildModel(RandCR);
    const std::vector<double> upper = {1, 1e6, 1e6}, lower = {0, 0, 0};
    auto result = parameterCovariance(
        {model.form, data, Weighting::Amplitude, values, upper, lower, NamesCR, nullptr});
    EXPECT_TRUE(result.ok()) << result.message();
    return *result;
}

TEST(Covariance, MatchesTheAnalyticJacobian) {
    const Spectrum data = perturbedCR(omegaGrid(25));
    const std::vector<double> at = {1.01e-5, 101, 990};
    const CovarianceResult c = covarianceCR(data, at);
    const Eigen::Matrix3d expected = analyticCovariance(data, at);
    EXPECT_EQ(c.rank, 3);
    EXPECT_EQ(c.degreesOfFreedom, 47);
    for (int i = 0; i < 3; ++i) {
        const ParameterUncertainty& u = c.parameters[i];
        EXPECT_EQ(u.name, NamesCR[i]);
        ASSERT_TRUE(u.standardError) << u.name;
        EXPECT_NEAR(*u.standardError / std::sqrt(expected(i, i)), 1, 1e-7) << u.name;
        EXPECT_NEAR(*u.relativePercent, 100 * *u.standardError / at[i], 1e-12 * *u.relativePercent);
        for (int j = 0; j < 3; ++j) {
            const double r = expected(i, j) / std::sqrt(expected(i, i) * expected(j, j));
            ASSERT_TRUE(c.correlationOf(i, j));
            EXPECT_NEAR(*c.correlationOf(i, j), r, 1e-7) << i << "," << j;
        }
    }
}

// Below w R2 C1 = 0.1 the real part is R1 + R2 almost alone: the two resistances are told apart
// only by the small rest, and their estimates move against each other.
TEST(Covariance, ALowFrequencyWindowCouplesTheTwoResistances) {
    std::vector<double> omega(20);
    for (std::size_t k = 0; k < omega.size(); ++k) omega[k] = 1 + 9.0 * k / 19; // 1 to 10 rad/s
    const Spectrum data = perturbedCR(omega);
    const CovarianceResult c = covarianceCR(data, TrueCR);
    const Eigen::Matrix3d expected = analyticCovariance(data, TrueCR);
    const double r12 = *c.correlationOf(1, 2);
    EXPECT_LT(r12, -0.99);
    EXPECT_NEAR(r12, expected(1, 2) / std::sqrt(expected(1, 1) * expected(2, 2)), 1e-6);
    EXPECT_EQ(c.rank, 3);
}

// U1 + (C1 || R1) with ReZ of U1 = P1 * P2: only the product of UP1 and UP2 is determined.
struct ProductCircuit {
    ProductCircuit() : model(buildModel("U*0-C-1-1*1-R-2-2*", 2)) {
        formulas.setFormulas("P1*P2", "0", 2);
    }
    Model model;
    UFormulaCalc formulas;
    std::vector<double> values = {1e-5, 1000, 4, 25}; // C1, R1, UP1, UP2: a series 100 ohm
    std::vector<double> upper = {1, 1e6, 100, 100}, lower = {0, 0, 0, 0};
    std::vector<std::string> names = {"C1", "R1", "UP1", "UP2"};
};

TEST(Covariance, AProductOfTwoParametersIsNotDetermined) {
    ProductCircuit p;
    const Spectrum data = perturbedCR(omegaGrid(25));
    const auto c = parameterCovariance({p.model.form, data, Weighting::Amplitude, p.values, p.upper,
                                        p.lower, p.names, &p.formulas});
    ASSERT_TRUE(c.ok()) << c.message();
    EXPECT_EQ(c->rank, 3);
    EXPECT_TRUE(c->parameters[0].determined());
    EXPECT_TRUE(c->parameters[1].determined());
    for (int i : {2, 3}) {
        EXPECT_FALSE(c->parameters[i].determined()) << p.names[i];
        EXPECT_FALSE(c->parameters[i].relativePercent);
        EXPECT_FALSE(c->correlationOf(i, 0));
        EXPECT_FALSE(c->correlationOf(i, i));
    }
    ASSERT_TRUE(c->correlationOf(0, 1));
    EXPECT_TRUE(std::isfinite(*c->correlationOf(0, 1)));
    EXPECT_TRUE(std::isfinite(*c->parameters[0].standardError));
}

// Fixing one of the two removes the undetermined direction.
TEST(Covariance, FixingOneFactorDeterminesTheOther) {
    ProductCircuit p;
    p.upper[3] = p.lower[3] = p.values[3];
    const Spectrum data = perturbedCR(omegaGrid(25));
    const auto c = parameterCovariance({p.model.form, data, Weighting::Parametric, p.values,
                                        p.upper, p.lower, p.names, &p.formulas});
    ASSERT_TRUE(c.ok()) << c.message();
    EXPECT_EQ(c->free, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c->rank, 3);
    EXPECT_TRUE(c->parameters[2].determined());
    EXPECT_TRUE(c->parameters[3].fixed);
    EXPECT_FALSE(c->parameters[3].determined());
    EXPECT_EQ(c->degreesOfFreedom, 50 - 3);
}

TEST(Covariance, EveryParameterFixedLeavesNothingToEstimate) {
    ProductCircuit p;
    p.upper = p.lower = p.values;
    const Spectrum data = perturbedCR(omegaGrid(25));
    const auto c = parameterCovariance({p.model.form, data, Weighting::Unweighted, p.values,
                                        p.upper, p.lower, p.names, &p.formulas});
    ASSERT_TRUE(c.ok()) << c.message();
    EXPECT_EQ(c->rank, 0);
    EXPECT_TRUE(c->free.empty());
    EXPECT_EQ(c->degreesOfFreedom, 50);
    for (const ParameterUncertainty& u : c->parameters) EXPECT_TRUE(u.fixed);
}

// Every fit that succeeds carries its covariance; the product pair reaches the result as
// "not determined".
TEST(Covariance, AFitReportsItsCovariance) {
    ProductCircuit p;
    setTable(p.model.table, {"1", "1e6", "100", "100"}, {"0", "0", "0", "0"},
             {"1.2e-5", "900", "5", "15"});
    const Spectrum data = perturbedCR(omegaGrid(25));
    CoordOptim engine;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.UParamCount = "2";
    settings.ReFormula = "P1*P2";
    settings.ImFormula = "0";
    const auto result = fitModel(settings, {engine, p.model.form, p.model.table, data, formulas});
    ASSERT_TRUE(result.ok()) << result.message();
    ASSERT_TRUE(result->covariance) << result->covarianceMessage;
    const CovarianceResult& c = *result->covariance;
    EXPECT_EQ(c.parameters[2].name, "UP1");
    EXPECT_FALSE(c.parameters[2].determined());
    EXPECT_FALSE(c.parameters[3].determined());
    EXPECT_TRUE(c.parameters[1].determined());
    EXPECT_EQ(result->errorPercent.size(), 4u);
}

} // namespace
} // namespace ferinax::test
