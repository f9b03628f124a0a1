#pragma once
// R + (CPE || (R + W)) fitted to the measured battery spectrum (57 capacitive points) from the
// starting values 0.015, 0.01, 0.002, 1.0, 0.8 (rows R1, R2, Aw1, P1, n1), "Amplitude" weighting.
//
// The reference minima were established outside the program's minimisers: 300 starts spread
// over decades around the starting values, each minimised by Nelder-Mead to relative tolerances
// of 1e-14 in x and 1e-15 in the objective, and 1000 Levenberg-Marquardt solves (tolerances
// 1e-15) from random starts; all agree to 12 digits in the value. Every other minimum found is at
// least 30 % higher.

#include <vector>

#include "TestPaths.h"

namespace ferinax::test {

inline constexpr const char* BatteryFile =
    FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt";
inline constexpr const char* RandlesCPE = "R*0-P-1-1*1-R-2-2*2-W-1-3*"; // R1, R2, Aw1, P1, n1
inline const std::vector<double> BatteryStart = {0.015, 0.01, 0.002, 1.0, 0.8};

// The sum of the terms: the objective of every minimiser but "LevMarq".
inline constexpr double BestSum = 3.648586027447805e-02;
inline const std::vector<double> BestForSum = {0.0155538853959997, 0.0170838067985837,
                                               0.00266373274759281, 4.5942727538567,
                                               0.560494633968066};

// The sum of the squared terms, which "LevMarq" minimises.
inline constexpr double BestSumOfSquares = 3.500644833337e-05;
inline const std::vector<double> BestForSquares = {0.0154155337, 0.017145309, 0.00269752983,
                                                   4.47858456, 0.561384717};

} // namespace ferinax::test
