#pragma once
// An engine set up directly (limits, weighting, starting point in OneBasedPoint) for the
// minimisers that start from OneBasedPoint, with a window that logs what it is asked in order.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fit/FitEngine.h"
#include "fit/FitFixtures.h"

namespace ferinax::test {

// Two capacitors in series fitted to a spectrum of zeros: the misfit falls without end as both
// grow, by the same share at every step.
inline constexpr const char* TwoCapacitors = "C*0-C-1-1*";

// The window's side as one sequence of events: a checkpoint, or a progress position.
class EventLog : public RecordingCallbacks {
  public:
    static constexpr int Checkpoint = -1;

    void setProgress(int position) override {
        events.push_back(position);
        RecordingCallbacks::setProgress(position);
    }
    void checkpoint() override {
        events.push_back(Checkpoint);
        RecordingCallbacks::checkpoint();
    }

    // "LevMarq": the hook checkpoints of each call. Every call is announced by the loop's checkpoint and a
    // progress position (calls 1 to 4); 95 ends the fit.
    std::vector<int> iterationsPerCall() const {
        std::vector<int> counts;
        for (const int event : events) {
            if (event == 95) break;
            if (event == Checkpoint) {
                if (!counts.empty()) ++counts.back();
                continue;
            }
            // The loop's checkpoint before this position belongs to the new call.
            if (!counts.empty()) --counts.back();
            counts.push_back(0);
        }
        return counts;
    }

    std::vector<int> events;
};

struct MinimiserProblem {
    Model model;
    Spectrum data;
    EventLog window;
    CoordOptim engine{&window};

    MinimiserProblem(const char* code, Spectrum spectrum, Weighting weighting,
                     std::vector<double> upper, std::vector<double> lower,
                     const std::vector<double>& start)
        : model(buildModel(code)), data(std::move(spectrum)) {
        engine.prepare(model.form, data, nullptr);
        engine.FitFunction = weighting;
        engine.UpperLimit = std::move(upper);
        engine.LowerLimit = std::move(lower);
        std::copy(start.begin(), start.end(), engine.OneBasedPoint.begin() + 1);
        engine.randomSeed = 11;
    }

    std::vector<double> point() const {
        return {engine.OneBasedPoint.begin() + 1, engine.OneBasedPoint.end()};
    }
    // The summed objective at `x`.
    double objective(const std::vector<double>& x) {
        engine.CurrentPoint = x;
        double value = 0;
        engine.Objective(Evaluated::CurrentPoint, value);
        return value;
    }
};

// R1 + (C1 || R2) and its noise-free spectrum, started within a factor of 3 of the truth.

inline MinimiserProblem noiseFreeCR(const std::vector<double>& start = {3e-5, 40, 2500}) {
    return {RandCR,
            simulate(buildModel(RandCR).form, TrueCR, omegaGrid(20)),
            Weighting::Amplitude,
            {1e-4, 1000, 10000},
            {1e-6, 10, 100},
            start};
}

// The same circuit with parameters of order 1 (R2 C1 = 0.01 s): what a method without scaling
// handles well.
inline const std::vector<double> TrueScaledCR = {0.01, 2, 1}; // C1, R1, R2

inline MinimiserProblem noiseFreeScaledCR(const std::vector<double>& start = {0.03, 0.7, 2.5}) {
    return {RandCR,
            simulate(buildModel(RandCR).form, TrueScaledCR, omegaGrid(20)),
            Weighting::Amplitude,
            {1, 10, 10},
            {0.001, 0.1, 0.1},
            start};
}

// The noise-free spectrum of R1 + (C1 || R2) with one measured real part of 1e200: its term
// overflows under "Unweighted" and is inf / inf under "Amplitude".
inline Spectrum spectrumWithAHugePoint() {
    Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(12));
    data.re[3] = 1e200;
    return data;
}

inline Spectrum zeroSpectrum(int points) {
    Spectrum data;
    data.resize(static_cast<std::size_t>(points));
    const std::vector<double> omega = omegaGrid(points);
    std::copy(omega.begin(), omega.end(), data.frequency.begin());
    return data;
}

} // namespace ferinax::test
