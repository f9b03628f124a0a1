/*
 * Checks the arithmetic and the rules that decide the order of suggestions. Information criteria
 * are compared with their written formulas, flags are derived from hand-made covariances, and rank
 * keys are compared in pairs. The helpers build a covariance from a few numbers and reduce the
 * resulting flags to their kinds, so that a table row can state input and expectation side by
 * side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/suggest/Ranking.h"

namespace ferinax::core::suggest {
namespace {

TEST(Ranking, CriteriaFollowTheirFormulas) {
    const struct {
        double S;
        int points, k;
    } cases[] = {{2.5e-3, 60, 5}, {1, 10, 1}, {0.37, 33, 9}};
    for (const auto& c : cases) {
        const InformationCriteria ic = informationCriteria(c.S, c.points, c.k);
        // Each point counts twice, once for its real and once for its imaginary part: 60 points
        // give n = 120.
        const double n = 2.0 * c.points;
        EXPECT_DOUBLE_EQ(ic.aic, n * std::log(c.S / n) + 2 * c.k);
        EXPECT_DOUBLE_EQ(ic.bic, n * std::log(c.S / n) + c.k * std::log(n));
        // One parameter more costs 2 under AIC and ln n under BIC at the same S.
        const InformationCriteria more = informationCriteria(c.S, c.points, c.k + 1);
        // The difference of two rounded numbers is itself only accurate to rounding, so it gets a
        // small tolerance where the values above are compared as doubles.
        EXPECT_NEAR(more.aic - ic.aic, 2, 1e-12);
        EXPECT_NEAR(more.bic - ic.bic, std::log(n), 1e-12);
    }
    // 60 points, S = 120 e^-1: n ln(S/n) = 120 ln(e^-1) = -120 exactly in the formula.
    EXPECT_NEAR(informationCriteria(120 * std::exp(-1.0), 60, 0).aic, -120, 1e-9);
}

// Needs one error per value and at least two values, because the given correlation is written
// between the first two. All other pairs stay at 0 and the diagonal at 1.
CovarianceResult covarianceOf(std::vector<std::optional<double>> errors,
                              const std::vector<double>& values, double correlation01) {
    CovarianceResult c;
    for (std::size_t i = 0; i < values.size(); ++i) {
        ParameterUncertainty p;
        p.name = "p" + std::to_string(i + 1);
        p.value = values[i];
        p.standardError = errors[i];
        // A parameter without a standard error gets no relative error either. Otherwise 10.5 on a
        // value of 10 gives 105 %.
        if (errors[i]) p.relativePercent = 100 * *errors[i] / std::fabs(values[i]);
        c.parameters.push_back(p);
        c.free.push_back(static_cast<int>(i));
    }
    c.correlation.assign(values.size(), std::vector<std::optional<double>>(values.size(), 0.0));
    for (std::size_t i = 0; i < values.size(); ++i) c.correlation[i][i] = 1.0;
    c.correlation[0][1] = c.correlation[1][0] = correlation01;
    return c;
}

// Keeps the order of the flags, so the comparisons below also check the order in which they are
// reported.
std::vector<FlagKind> kindsOf(const std::vector<CandidateFlag>& flags) {
    std::vector<FlagKind> kinds;
    for (const CandidateFlag& f : flags) kinds.push_back(f.kind);
    return kinds;
}

TEST(Ranking, FlagsMarkWhatTheDataDoNotPinDown) {
    const std::vector<std::string> names = {"p1", "p2", "p3"};
    const std::vector<double> upper = {100, 100, 1}, lower = {1, 1, 0.2};
    const std::vector<double> values = {10, 20, 0.8};
    using F = FlagKind;
    // The rows sit in pairs on either side of a threshold. An error of 10 on 10 is exactly 100 %
    // and passes, 10.5 does not; 0.99 passes, while -0.995 is flagged because the sign of a
    // correlation does not matter. For p3 with its upper limit of 1, a value of 0.998 counts as
    // inside. The last row shows that flags come in a fixed order of kinds, not in parameter
    // order: p2 without an error precedes p1 with 300 %.
    const struct {
        const char* what;
        std::vector<std::optional<double>> errors;
        std::vector<double> values;
        double correlation;
        std::vector<F> expected;
    } cases[] = {
        {"sound", {1.0, 2.0, 0.01}, values, 0.5, {}},
        {"no standard error", {1.0, std::nullopt, 0.01}, values, 0.5, {F::Undetermined}},
        {"error of 100 % is still fine", {10.0, 2.0, 0.01}, values, 0.5, {}},
        {"error above 100 %", {10.5, 2.0, 0.01}, values, 0.5, {F::Uncertain}},
        {"correlation of 0.99 is still fine", {1.0, 2.0, 0.01}, values, 0.99, {}},
        {"correlation beyond 0.99", {1.0, 2.0, 0.01}, values, -0.995, {F::Correlated}},
        {"at the upper limit", {1.0, 2.0, 0.01}, {10, 20, 1}, 0.5, {F::AtLimit}},
        {"past the lower limit", {0.5, 2.0, 0.01}, {0.995, 20, 0.8}, 0.5, {F::AtLimit}},
        {"near but inside", {1.0, 2.0, 0.01}, {10, 20, 0.998}, 0.5, {}},
        {"several", {30.0, std::nullopt, 0.01}, {10, 20, 1}, 0.999,
         {F::Undetermined, F::Uncertain, F::Correlated, F::AtLimit}},
    };
    for (const auto& c : cases) {
        const Outcome<CovarianceResult> covariance = covarianceOf(c.errors, c.values, c.correlation);
        const auto flags = flagsOf(covariance, c.values, upper, lower, names);
        EXPECT_EQ(kindsOf(flags), c.expected) << c.what;
    }
    // Without a covariance every free parameter is undetermined; a fixed one never is.
    const auto flags = flagsOf(fail("no degree of freedom"), values, {100, 20, 1},
                               {1, 20, 0.2}, names);
    // For p2 both limits are 20, which marks it as fixed. The two free parameters share a single
    // flag that names them both, and no second flag is raised.
    ASSERT_EQ(kindsOf(flags), std::vector<F>{F::Undetermined});
    EXPECT_EQ(flags[0].parameters, (std::vector<std::string>{"p1", "p3"}));
}

TEST(Ranking, UnflaggedComeFirstThenTheCriterionThenFewerParameters) {
    // The key holds the flag mark, the criterion and the parameter count, compared in that order.
    // A criterion of -100 does not help a flagged candidate against an unflagged one at 10.
    EXPECT_TRUE(ranksBefore({false, 10, 5}, {true, -100, 2}));
    EXPECT_FALSE(ranksBefore({true, -100, 2}, {false, 10, 5}));
    // The lower criterion wins although this candidate has 5 parameters against 2. The count
    // decides only when the criterion is equal, as on the next line.
    EXPECT_TRUE(ranksBefore({false, -5, 5}, {false, 3, 2}));
    EXPECT_TRUE(ranksBefore({true, 1, 4}, {true, 1, 5}));
    // Equal keys rank before each other in neither direction, as a sort requires of its
    // comparison.
    EXPECT_FALSE(ranksBefore({false, 1, 4}, {false, 1, 4}));
    EXPECT_STREQ(flagName(FlagKind::AtLimit), "at-limit");
}

} // namespace
} // namespace ferinax::core::suggest
