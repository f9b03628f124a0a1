#pragma once
// A fit for the minimisers that start from CurrentPoint: R1 + (C1 || R2) and its noise-free
// spectrum, limits around the truth, the start as the fit command leaves it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fit/FitEngine.h"
#include "fit/FitFixtures.h"

namespace ferinax::test {

// Within a factor of 3 of the truth.
inline const std::vector<double> StartCR = {2e-5, 50, 3000};

struct StartedProblem {
    Model model;
    Spectrum data;
    RecordingCallbacks window;
    CoordOptim engine{&window};
    std::vector<double> result;

    explicit StartedProblem(const std::vector<double>& start = StartCR,
                            const std::vector<double>& truth = TrueCR, int points = 10)
        : model(buildModel(RandCR)), data(simulate(model.form, truth, omegaGrid(points))) {
        engine.prepare(model.form, data, nullptr);
        engine.FitFunction = Weighting::Amplitude;
        engine.UpperLimit = {1e-4, 1000, 10000};
        engine.LowerLimit = {1e-6, 10, 100};
        engine.MaxIterations = 300;
        engine.randomSeed = 3;
        engine.CurrentPoint = start;
        engine.PreviousValues = start;
        result = start;
    }
    void fix(int i, double value) {
        engine.UpperLimit[i] = engine.LowerLimit[i] = value;
        engine.CurrentPoint[i] = engine.PreviousValues[i] = result[i] = value;
    }
    // Every objective evaluation gives no number.
    void spoilData() { engine.measuredRe[0] = std::numeric_limits<double>::quiet_NaN(); }
    double objectiveAt(const std::vector<double>& point) {
        engine.CurrentPoint = point;
        engine.Objective(Evaluated::CurrentPoint, engine.ObjectiveValue);
        return engine.ObjectiveValue;
    }
};

inline bool allFinite(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

inline void expectNear(const std::vector<double>& result, const std::vector<double>& expected,
                       double relative) {
    ASSERT_EQ(result.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(result[i], expected[i], relative * std::fabs(expected[i])) << "parameter " << i;
}

} // namespace ferinax::test
