#pragma once
// One Tikhonov-regularised solve of the distribution of relaxation times at a given lambda:
// minimise |A_re x + R_inf - ReZ|^2 + |A_im x + w L - ImZ|^2 + lambda x' M x with x >= 0 (or of
// either sign), R_inf >= 0, L >= 0, as a bound-constrained quadratic programme (ALGLIB's QuickQP).

#include <Eigen/Dense>
#include <vector>

#include "analysis/drt/DrtMatrices.h"
#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax::drt {

enum class DrtPart { Both, Real, Imaginary };

struct DrtOptions {
    double shape = 0.5;   // c of the shape parameter
    int order = 1;        // derivative of the penalty
    DrtPart part = DrtPart::Both;
    DrtBasis basis = DrtBasis::Gaussian;
    bool inductance = false;
    bool isSigned = false; // gamma may take both signs (inductive loops)
};

// The measured points and the matrices that do not depend on lambda.
struct DrtProblem {
    std::vector<double> hertz;
    Eigen::VectorXd re, im; // ReZ and ImZ (ImZ negative for a capacitive point)
    std::vector<double> lnTau;
    double eps = 0;
    BasisImpedance basis;
    Eigen::MatrixXd gram;
    DrtOptions options;
};

// Checks the points (at least 5, frequencies above 0 and distinct, finite values) and the
// options, and builds the matrices. `spectrum` holds angular frequencies, as a measured one does.
// Fails with DrtStopped when `stage` asks it to stop while it integrates the basis functions.
Outcome<DrtProblem> makeProblem(const Spectrum& spectrum, const DrtOptions& options,
                                const DrtStage& stage = {});

struct DrtSolution {
    double lambda = 0;
    double Rinf = 0;
    double L = 0;
    Eigen::VectorXd x; // the weights of the basis functions
    Eigen::VectorXd reModel, imModel;
};

Outcome<DrtSolution> solveAt(const DrtProblem& problem, double lambda);

// The stacked design matrix K and data b over the parts fitted, and the penalty over the same
// columns (R_inf and L unpenalised). The columns: R_inf unless only the imaginary part is fitted,
// L when asked unless only the real part is fitted, then the basis functions; an unknown left
// out is reported as 0.
struct DrtDesign {
    Eigen::MatrixXd K;
    Eigen::VectorXd b;
    Eigen::MatrixXd penalty;
};
DrtDesign designOf(const DrtProblem& problem);

// The solution as the unknowns of the design, in its columns' order.
Eigen::VectorXd unknownsOf(const DrtProblem& problem, const DrtSolution& solution);

// The solve's bounds on the unknowns, in the design's columns: u >= 0, except x free (-infinity)
// when gamma may take both signs.
Eigen::VectorXd lowerBoundsOf(const DrtProblem& problem);

} // namespace ferinax::drt
