#include "analysis/SvdSolve.h"

#include <cassert>
#include <cmath>

#include <Eigen/SVD>

namespace ferinax {

SvdSolution svdSolve(const SolverMatrix& a, int N, int M) {
    assert(N >= 1 && M >= 1);
    assert(a.rows() >= N + 1 && a.cols() >= M + 2);
    const Eigen::MatrixXd A = a.block(1, 1, N, M);
    const Eigen::VectorXd b = a.col(M + 1).segment(1, N);
    const Eigen::BDCSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& s = svd.singularValues(); // min(N, M) values, all >= 0
    const Eigen::MatrixXd& U = svd.matrixU();
    const Eigen::MatrixXd& V = svd.matrixV();
    const Eigen::Index rank = s.size();

    // y_j = sum_i U[i][j] b_i
    const Eigen::VectorXd y = U.transpose() * b;

    // Singular values at or below t = M * max_j |s_j| * 5e-16 are left out of the solution.
    const double largest = rank > 0 ? s.cwiseAbs().maxCoeff() : 0.0;
    const double t = M * largest * 5e-16;

    SvdSolution solution;
    solution.x.assign(static_cast<std::size_t>(M) + 1, 0.0);
    solution.allSingularValuesUsed = rank == M;
    for (Eigen::Index j = 0; j < rank; ++j) {
        if (!(std::abs(s[j]) > t)) {
            solution.allSingularValuesUsed = false;
            continue;
        }
        // x_k = sum over the kept j of (V[k][j] / s_j) * y_j
        for (int k = 1; k <= M; ++k) solution.x[k] += V(k - 1, j) / s[j] * y[j];
    }
    return solution;
}

} // namespace ferinax
