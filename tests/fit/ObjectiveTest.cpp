/*
 * Checks the engine's objective function on spectra simulated from a known circuit, so that the
 * right answer is known beforehand. The engine tests prepare a CoordOptim with a model and data,
 * set the point and, where needed, the weighting and limits, then call Objective. In summed mode
 * the result arrives in the value passed in; in residual mode there is one squared term per point
 * in ResidualVector, counted from 1. The global operator new is replaced so that the last two
 * tests can compare the allocation count before and after a run of calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fit/FitEngine.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace {
// Atomic because operator new can be called from any thread. The counter is constant-initialised,
// so it is ready before dynamic initialisers, such as that of the vector below, allocate.
std::atomic<long> allocations{0};
} // namespace

// Counts every allocation of the test program, to show that the objective makes none. The
// replacements pair malloc with free, which GCC cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // The default array form of new forwards to this operator, so arrays are counted too.
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
    // asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace ferinax::test {
namespace {

const std::vector<double> TrueCR = {1e-5, 100, 1000}; // C1, R1, R2

// Keeps the model and the measured data beside the engine prepared from them, so that all three
// live equally long. Weighting, limits and point are left to the test.
struct Prepared {
    Model model = buildModel(RandCR);
    Spectrum data;
    CoordOptim engine;

    explicit Prepared(const Spectrum& measured) : data(measured) {
        engine.prepare(model.form, data, nullptr);
    }
};

Spectrum exactData() {
    return simulate(buildModel(RandCR).form, TrueCR, omegaGrid(12));
}

class ExactFit : public ::testing::TestWithParam<Weighting> {};

TEST_P(ExactFit, GivesZero) {
    Prepared p(exactData());
    p.engine.FitFunction = GetParam();
    p.engine.CurrentPoint = TrueCR;
    // A starting value other than 0 shows that the call replaces the old value instead of adding
    // to it.
    p.engine.ObjectiveValue = 1;
    p.engine.Objective(Evaluated::CurrentPoint, p.engine.ObjectiveValue);
    // Compared without tolerance: data and fit run the same model at the same values, so the
    // deviations cancel exactly.
    EXPECT_EQ(p.engine.ObjectiveValue, 0.0);
}

INSTANTIATE_TEST_SUITE_P(AllWeightings, ExactFit,
                         ::testing::Values(Weighting::Unweighted, Weighting::Amplitude,
                                           Weighting::Parametric));

struct TermCase {
    const char* name;
    Weighting weighting;
    double expected;
};

// Names the case in test listings.
void PrintTo(const TermCase& c, std::ostream* out) {
    *out << c.name;
}

class PointTerm : public ::testing::TestWithParam<TermCase> {};

// Measured (3, 4) against computed (2.97, 3.96): deviations 0.03 and 0.04.
TEST_P(PointTerm, WeighsTheDeviationsByTheMeasuredValues) {
    const TermCase& c = GetParam();
    EXPECT_NEAR(weightedTerm(c.weighting, 3, 4, {2.97, 3.96}), c.expected, 1e-15);
}

// Unweighted sums the squares: 0.0009 + 0.0016 = 0.0025. Amplitude divides that by 3^2 + 4^2 = 25,
// giving 1e-4. Parametric divides each deviation by its own measured part, 0.03 / 3 and 0.04 / 4,
// so 1e-4 is counted twice.
INSTANTIATE_TEST_SUITE_P(Cases, PointTerm,
                         ::testing::Values(TermCase{"Unweighted", Weighting::Unweighted, 0.0025},
                                           TermCase{"Amplitude", Weighting::Amplitude, 1e-4},
                                           TermCase{"ParametricSumsBothRelativeDeviations",
                                                    Weighting::Parametric, 2e-4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dividing the data by 0.99 makes the computed values 0.99 of the measured ones. Both parts are
// then off by 1 %, each point adds 0.01^2 = 1e-4, and the 12 points give 1.2e-3.
TEST(Objective, AmplitudeGivesOneInTenThousandPerPointForOnePercentDeviations) {
    Spectrum data = exactData();
    for (std::size_t k = 0; k < data.size(); ++k) {
        data.re[k] /= 0.99;
        data.negIm[k] /= 0.99;
    }
    Prepared p(data);
    p.engine.FitFunction = Weighting::Amplitude;
    p.engine.CurrentPoint = TrueCR;
    p.engine.Objective(Evaluated::CurrentPoint, p.engine.ObjectiveValue);
    EXPECT_NEAR(p.engine.ObjectiveValue, 1e-4 * static_cast<double>(data.size()), 1e-15);
}

TEST(Objective, ParametricIsDominatedByPointsWithSmallImaginaryPart) {
    Spectrum data = exactData();
    // The same absolute deviation at the low-frequency end (-ImZ about 10) and near the top of
    // the arc (-ImZ in the hundreds).
    data.negIm[0] += 0.5;
    data.negIm[4] += 0.5;
    Prepared p(data);
    p.engine.FitFunction = Weighting::Parametric;
    // Residual mode keeps the terms apart, so two points can be compared; the sum would mix them.
    p.engine.ResidualMode = true;
    p.engine.CurrentPoint = TrueCR;
    // Residual mode also tests the limits, so they are set wide enough that no penalty takes the
    // place of the terms.
    p.engine.UpperLimit = {1, 1e6, 1e6};
    p.engine.LowerLimit = {0, 0, 0};
    p.engine.Objective(Evaluated::CurrentPoint, p.engine.ObjectiveValue);
    const double* r = p.engine.ResidualVector.data();
    // Term j belongs to data index j - 1. Only the imaginary part deviates, by 0.5, so 0.5^2 =
    // 0.25 over the squared measured value is the whole term.
    EXPECT_NEAR(r[1], 0.25 / (data.negIm[0] * data.negIm[0]), 1e-15);
    EXPECT_NEAR(r[5], 0.25 / (data.negIm[4] * data.negIm[4]), 1e-15);
    EXPECT_GT(r[1] / r[5], 1000.0);
}

struct PenaltyCase {
    const char* name;
    Weighting weighting;
    // Equal lower and upper limits make the parameter a fixed one.
    double lower, value, upper;
    Evaluated evaluated;
    double penalty; // 0: no penalty
};

// Names the case in test listings.
void PrintTo(const PenaltyCase& c, std::ostream* out) {
    *out << c.name;
}

class ResidualModePenalty : public ::testing::TestWithParam<PenaltyCase> {};

// R1 (the second parameter) carries the case; C1 and R2 stay at their true values.
TEST_P(ResidualModePenalty, TestsCurrentPointAgainstLimitsWithOnePercentTolerance) {
    const PenaltyCase& c = GetParam();
    Prepared p(exactData());
    CoordOptim& e = p.engine;
    e.FitFunction = c.weighting;
    e.ResidualMode = true;
    e.UpperLimit = {1e-5, c.upper, 1000};
    e.LowerLimit = {1e-5, c.lower, 1000};
    e.CurrentPoint = {1e-5, c.value, 1000};
    e.TrialPoint = TrueCR; // inside every limit
    e.ObjectiveValue = 7;
    e.Objective(c.evaluated, e.ObjectiveValue);
    // In residual mode the sum comes back as 0, whatever it held before (7 here); the result is in
    // the vector.
    EXPECT_EQ(e.ObjectiveValue, 0.0);
    for (int j = 1; j <= e.PointCount; ++j) {
        if (c.penalty != 0) {
            // A single parameter outside its limits puts the penalty into the term of every point.
            EXPECT_EQ(e.ResidualVector[j], c.penalty) << "point " << j;
        } else {
            // The terms are not 0, since R1 is about 2 and the data were made with 100. A
            // deviation of about 98 against an impedance above 100 keeps each below 1, far from a
            // penalty.
            EXPECT_LT(e.ResidualVector[j], 1e6) << "point " << j;
        }
    }
}

// The limits are widened by a factor: an upper limit of 2 admits values up to 2.02, a lower limit
// of 2 values down to 1.98. A factor cannot widen a limit of 0, and it moves a lower limit of -10
// inwards to -9.9, so -9.95 is penalised.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResidualModePenalty,
    ::testing::Values(PenaltyCase{"FixedAtTwoTrialAboveTolerance", Weighting::Amplitude, 2, 2.03, 2,
                                  Evaluated::CurrentPoint, 1e100},
                      PenaltyCase{"FixedAtTwoTrialWithinTolerance", Weighting::Amplitude, 2, 2.01,
                                  2, Evaluated::CurrentPoint, 0},
                      PenaltyCase{"FixedAtTwoBelowTolerance", Weighting::Parametric, 2, 1.97, 2,
                                  Evaluated::CurrentPoint, 1e100},
                      PenaltyCase{"UnweightedPenaltyIsLarger", Weighting::Unweighted, 2, 2.03, 2,
                                  Evaluated::CurrentPoint, 1e150},
                      PenaltyCase{"ZeroLowerLimitHasNoTolerance", Weighting::Amplitude, 0, -1e-12,
                                  1000, Evaluated::CurrentPoint, 1e100},
                      PenaltyCase{"NegativeLimitIsNarrowed", Weighting::Amplitude, -10, -9.95, -10,
                                  Evaluated::CurrentPoint, 1e100},
                      PenaltyCase{"TrialEvaluationStillTestsCurrentPoint", Weighting::Amplitude, 2,
                                  2.03, 2, Evaluated::TrialPoint, 1e100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Objective, GuardsWriteTheirChangesBackIntoTheEvaluatedVector) {
    const Model model = buildModel(RandCPE);
    const Spectrum data = simulate(model.form, {50, 1e-5, 0.9}, omegaGrid(5));
    CoordOptim e;
    e.prepare(model.form, data, nullptr);
    // The exponents 3 and -3 lie beyond the guard's range of -2 to 2. Each call must correct only
    // the vector it evaluates, so both are set before the first call.
    e.CurrentPoint = {50, 1e-5, 3};
    e.TrialPoint = {50, 1e-5, -3};
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    e.Objective(Evaluated::TrialPoint, e.ObjectiveValue);
    EXPECT_EQ(e.CurrentPoint[2], 2.0);
    EXPECT_EQ(e.TrialPoint[2], -2.0);

    const Model cr = buildModel(RandCR);
    e.prepare(cr.form, exactData(), nullptr);
    // A capacitance of 0 is replaced by 1e-10 in the point itself, so whoever reads the point
    // afterwards sees the value that was used.
    e.CurrentPoint = {0, 100, 1000};
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    EXPECT_EQ(e.CurrentPoint[0], 1e-10);
}

TEST(Objective, ReturnsAtOnceWhileFormulaErrorIsSet) {
    const Model model = buildModel(RandU);
    UFormulaCalc formulas;
    formulas.setFormulas("ln(0)", "0", 1);
    const Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(5));
    CoordOptim e;
    e.prepare(model.form, data, &formulas);
    e.CurrentPoint = {100, 1};
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    ASSERT_TRUE(e.FormulaError());
    // A marker value: it survives only if the second call returns before writing a result, even
    // though the point has changed.
    e.ObjectiveValue = 42;
    e.CurrentPoint = {200, 2};
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    EXPECT_EQ(e.ObjectiveValue, 42);
}

TEST(Objective, AllocatesNothingPerCall) {
    Prepared p(exactData());
    CoordOptim& e = p.engine;
    e.CurrentPoint = {2e-5, 150, 900};
    e.UpperLimit = {1, 1e6, 1e6};
    e.LowerLimit = {0, 0, 0};
    // Read after the vectors above are assigned, because those assignments may allocate. No
    // warm-up call is made, so buffers must already have their size after prepare.
    const long before = allocations.load();
    for (int i = 0; i < 50; ++i) {
        // Alternates between the summed and the residual path, 25 calls each.
        e.ResidualMode = i % 2 == 1;
        e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST(Objective, AllocatesNothingPerCallWithAUElement) {
    // R1 + U1, U1 given as R || C by its formulas.
    const Model model = buildModel(RandU, 2);
    UFormulaCalc formulas;
    formulas.setFormulas("P1/(1+(w*P1*P2)^2)", "w*P1^2*P2/(1+(w*P1*P2)^2)", 2);
    CoordOptim e;
    e.prepare(model.form, simulate(buildModel(RandCR).form, TrueCR, omegaGrid(6)), &formulas);
    // The true values in this model's order: R1 = 100, then P1 as the resistor of the arc and P2
    // as its capacitor.
    e.CurrentPoint = {100, 1000, 1e-5};
    const long before = allocations.load();
    for (int i = 0; i < 50; ++i) e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    EXPECT_EQ(allocations.load() - before, 0);
    // A formula error would make each later call return at once, and the allocation count would
    // then prove nothing.
    EXPECT_FALSE(e.FormulaError());
    // Not exactly 0, because the formulas reach the same impedance by different arithmetic and
    // leave rounding errors.
    EXPECT_LT(e.ObjectiveValue, 1e-20); // the same circuit as the data
}

} // namespace
} // namespace ferinax::test
