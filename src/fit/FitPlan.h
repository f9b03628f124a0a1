#pragma once
// The settings of one fit after validation: numbers parsed from the control texts, the limits
// read from the table and the minimiser chosen.

#include <vector>

#include "fit/FitEngine.h"

namespace ferinax {

struct Minimiser;

struct FitPlan {
    const Minimiser* minimiser = nullptr;
    int MaxIterations = 0; // Edit6 for "Powell", Edit3 otherwise
    int plusPoints = 3;    // Edit4: extra simplex vertices
    int triesLimit = 100;  // Edit5: simplex halvings per iteration
    int UParamCount = 1;   // ComboBox1
    Weighting FitFunction = Weighting::Amplitude;
    int ParamCount = 0;
    int PointCount = 0;
    // Columns "Upper Limit" and "Lower Limit"; after a "Limits error" the limits not read are 0.
    std::vector<double> UpperLimit, LowerLimit;
};

} // namespace ferinax
