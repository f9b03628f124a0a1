#pragma once
// The impedance of the C2 Matern basis functions, by Gauss-Legendre panels on each side of their
// peak.

#include <optional>
#include <vector>

#include "analysis/drt/DrtMatrices.h"

namespace ferinax::drt {

// None when `stage` asks it to stop (it looks after each row).
std::optional<BasisImpedance> maternImpedance(const std::vector<double>& hertz, double eps,
                                             const DrtStage& stage = {});

// The nodes of the rule maternImpedance integrates with: a small eps (a wide basis function) needs
// more, without bound, and the matrices cost N^2 times as many kernel sums.
double maternQuadraturePoints(const std::vector<double>& hertz, double eps);

} // namespace ferinax::drt
