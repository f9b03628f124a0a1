#pragma once
// Gauss-Jordan inverse of the Newton minimiser's Hessian.
//
// The pivot rule is the program's own and matters on singular matrices: down column j every
// row with a nonzero entry is exchanged into row j in turn, so the pivot row is the last one at
// or below j whose entry is nonzero; a zero entry met on the way becomes 1e-11 in place. A
// column of zeros therefore gets the pivot 1e-11, and the "inverse" of a singular matrix has
// entries of order 1e11 instead of failing.

#include <Eigen/Core>

namespace ferinax::GJrt {

// A dynamic two-dimensional array of reals.
using DAreal = Eigen::MatrixXd;

// The substitute of a zero pivot candidate.
inline constexpr double ZeroPivot = 1e-11;

// The inverse of the upper-left n x n block of A, by elimination on [A | I].
DAreal inverse(int n, const DAreal& A);

} // namespace ferinax::GJrt
