#include <gtest/gtest.h>

#include <Eigen/QR>

#include "analysis/SvdSolve.h"

namespace ferinax::test {
namespace {

// A 1-based solver matrix with the N x M block `A` and the right-hand side `b` in column M + 1.
SolverMatrix layout(const Eigen::MatrixXd& A, const Eigen::VectorXd& b) {
    const Eigen::Index N = A.rows(), M = A.cols();
    SolverMatrix a = SolverMatrix::Constant(N + 1, M + 2, 99.0); // row 0, column 0 unused
    a.block(1, 1, N, M) = A;
    a.col(M + 1).segment(1, N) = b;
    return a;
}

Eigen::VectorXd solutionOf(const SvdSolution& s) {
    return Eigen::Map<const Eigen::VectorXd>(s.x.data() + 1,
                                             static_cast<Eigen::Index>(s.x.size()) - 1);
}

TEST(SvdSolve, ConsistentSystemGivesItsSolutionAndLeavesTheMatrixUnchanged) {
    Eigen::MatrixXd A(4, 3);
    A << 1, 2, 0, 0, 1, 1, 3, 0, 1, 1, 1, 1;
    const Eigen::Vector3d expected(0.5, -2, 4);
    const SolverMatrix a = layout(A, A * expected);
    const SolverMatrix before = a;
    const SvdSolution s = svdSolve(a, 4, 3);
    ASSERT_EQ(s.x.size(), 4u);
    EXPECT_TRUE(s.allSingularValuesUsed);
    EXPECT_LT((solutionOf(s) - expected).norm(), 1e-13);
    EXPECT_EQ(a, before);
}

TEST(SvdSolve, OverdeterminedSystemMinimisesTheResidual) {
    const Eigen::MatrixXd A = Eigen::MatrixXd::Random(30, 5);
    const Eigen::VectorXd b = Eigen::VectorXd::Random(30);
    const SvdSolution s = svdSolve(layout(A, b), 30, 5);
    const Eigen::VectorXd reference = A.colPivHouseholderQr().solve(b);
    EXPECT_TRUE(s.allSingularValuesUsed);
    EXPECT_LT((solutionOf(s) - reference).norm(), 1e-12 * reference.norm());
    EXPECT_GT((A * solutionOf(s) - b).norm(), 0.1); // the system has no exact solution
}

TEST(SvdSolve, DependentColumnsAreLeftOutAndFlagged) {
    // Columns 1 and 2 are equal: the singular value of their difference is 0, and the solution
    // without it is the one of least norm, which splits the coefficient evenly.
    Eigen::MatrixXd A(3, 3);
    A << 1, 1, 0, 2, 2, 1, 0, 0, 1;
    const Eigen::Vector3d b(2, 5, 1);
    const SvdSolution s = svdSolve(layout(A, b), 3, 3);
    EXPECT_FALSE(s.allSingularValuesUsed);
    EXPECT_NEAR(s.x[1], 1, 1e-13);
    EXPECT_NEAR(s.x[2], 1, 1e-13);
    EXPECT_NEAR(s.x[3], 1, 1e-13);
}

TEST(SvdSolve, FewerRowsThanUnknownsIsFlagged) {
    Eigen::MatrixXd A(2, 3);
    A << 1, 0, 0, 0, 1, 0;
    const SvdSolution s = svdSolve(layout(A, Eigen::Vector2d(3, 4)), 2, 3);
    EXPECT_FALSE(s.allSingularValuesUsed);
    EXPECT_NEAR(s.x[1], 3, 1e-15);
    EXPECT_NEAR(s.x[2], 4, 1e-15);
    EXPECT_EQ(s.x[3], 0);
}

TEST(SvdSolve, SmallButSignificantSingularValueIsKept) {
    // s = (1, 1e-10): far above t = 2 * 1 * 5e-16, so the second unknown is solved for.
    Eigen::MatrixXd A(2, 2);
    A << 1, 0, 0, 1e-10;
    const SvdSolution s = svdSolve(layout(A, Eigen::Vector2d(1, 1e-10)), 2, 2);
    EXPECT_TRUE(s.allSingularValuesUsed);
    EXPECT_NEAR(s.x[2], 1, 1e-12);
}

TEST(SvdSolve, SingularValueAtTheThresholdIsLeftOut) {
    // s = (1, 1e-16): below t = 2 * 1 * 5e-16 = 1e-15.
    Eigen::MatrixXd A(2, 2);
    A << 1, 0, 0, 1e-16;
    const SvdSolution s = svdSolve(layout(A, Eigen::Vector2d(1, 1)), 2, 2);
    EXPECT_FALSE(s.allSingularValuesUsed);
    EXPECT_NEAR(s.x[1], 1, 1e-15);
    EXPECT_EQ(s.x[2], 0);
}

} // namespace
} // namespace ferinax::test
