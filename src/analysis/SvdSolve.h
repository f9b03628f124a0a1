#pragma once
// Linear least squares by singular value decomposition, in the 1-based layout of the KK tests:
// the matrix holds rows 1 ... N and columns 1 ... M, the right-hand side b sits in column M + 1,
// row 0 and column 0 are unused.

#include <vector>

#include <Eigen/Core>

namespace ferinax {

struct SvdSolution {
    std::vector<double> x; // x[1 ... M]; x[0] is unused
    // False when a singular value at or below the threshold was left out of the solution.
    bool allSingularValuesUsed = true;
};

// The matrix of the solver: at least N + 1 rows and M + 2 columns, used 1-based.
using SolverMatrix = Eigen::MatrixXd;

// Minimises |A x - b| over x[1 ... M]. Works on its own copy of A; `a` is left unchanged.
// With N < M, the M - N singular values the matrix cannot have count as zero and are left out.
SvdSolution svdSolve(const SolverMatrix& a, int N, int M);

} // namespace ferinax
