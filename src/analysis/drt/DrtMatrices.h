#pragma once
// The discretised distribution of relaxation times (Wan, Saccoccio, Chen, Ciucci, Electrochim.
// Acta 184 (2015) 483): gamma(ln tau) = sum_m x_m phi(eps (ln tau - ln tau_m)) with one radial
// basis function per measured frequency, tau_m = 1 / f_m. Its impedance at a frequency is
// linear in x; these are the matrices of that map and of the smoothness penalty.

#include <Eigen/Dense>
#include <optional>
#include <vector>

#include "analysis/drt/DrtWatch.h"
#include "analysis/drt/RadialBasis.h"

namespace ferinax::drt {

// The shape of the basis functions: eps = c * FWHM / mean |delta ln(1/f)|, with FWHM the full
// width at half maximum of phi(y) (2 sqrt(ln 2) for the Gaussian). `hertz` in the measured order.
double shapeParameter(const std::vector<double>& hertz, double c, DrtBasis kind);

// The impedance of the basis functions: row n, column m is the real (respectively imaginary)
// part of the integral of phi(eps (ln tau - ln tau_m)) / (1 + j 2 pi f_n tau) over ln tau,
// to far better than 1e-10 of its size. The Gaussian and Matern bases are integrated, which takes
// minutes for wide ones: they look at `stage` before each row and give nothing once it asks them
// to stop.
struct BasisImpedance {
    Eigen::MatrixXd re;
    Eigen::MatrixXd im;
};
std::optional<BasisImpedance> basisImpedance(const std::vector<double>& hertz, double eps,
                                             DrtBasis kind, const DrtStage& stage = {});

// The points of the trapezoidal rule that integrates a Gaussian basis function of shape `eps`
// (in double: a tiny eps needs more than any count could hold).
double gaussianQuadraturePoints(double eps);
// Beyond this the integration would run for minutes and hold gigabytes.
inline constexpr double MaxGaussianQuadraturePoints = 1e6;

// The Gram matrix of the basis functions' derivatives of the given order (1 or 2) with respect
// to ln tau: M[m, k] = integral of phi_m^(order) phi_k^(order) d ln tau, in closed form.
Eigen::MatrixXd derivativeGram(const std::vector<double>& lnTau, double eps, int order,
                               DrtBasis kind);

} // namespace ferinax::drt
