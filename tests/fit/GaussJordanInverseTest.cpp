#include <gtest/gtest.h>

#include <Eigen/LU>

#include "fit/GaussJordanInverse.h"

namespace ferinax::test {
namespace {

using GJrt::DAreal;

DAreal matrix(int n, std::initializer_list<double> rowMajor) {
    DAreal m(n, n);
    auto value = rowMajor.begin();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m(i, j) = *value++;
    return m;
}

// Without zeros below the diagonal (each would become 1e-11 and perturb the result).
TEST(GJrt, InvertsARegularMatrix) {
    const DAreal A = matrix(4, {4, -2, 1, 0.5, //
                                3, 6, -4, 2,   //
                                2, 1, 8, -1,   //
                                1, 1, 2, 5});
    const DAreal inverse = GJrt::inverse(4, A);
    EXPECT_TRUE((A * inverse).isApprox(DAreal::Identity(4, 4), 1e-14)) << A * inverse;
    EXPECT_TRUE(inverse.isApprox(A.inverse(), 1e-14)) << inverse - A.inverse();
}

TEST(GJrt, InvertsTheUpperLeftBlockOfALargerArray) {
    DAreal A = DAreal::Constant(3, 3, 99);
    A.topLeftCorner(2, 2) = matrix(2, {2, 1, 1, 1});
    EXPECT_EQ(GJrt::inverse(2, A), matrix(2, {1, -1, -1, 2}));
}

// Hand-worked eliminations: the zero met in column 0 becomes 1e-11 in row 0 before row 1 is
// exchanged into the pivot position, and is then eliminated with that row's multiple.
TEST(GJrt, AZeroMetOnTheWayBecomesTheZeroPivotValue) {
    const DAreal inverse = GJrt::inverse(2, matrix(2, {0, 1, 1, 0}));
    EXPECT_EQ(inverse, matrix(2, {0, 1, 1, -1e-11}));
}

struct SingularCase {
    const char* name;
    DAreal A;
    DAreal inverse;
};

void PrintTo(const SingularCase& c, std::ostream* out) {
    *out << c.name;
}

class GJrtSingular : public ::testing::TestWithParam<SingularCase> {};

// A singular matrix gets the pivot 1e-11 where its column runs out: entries of order 1e11,
// no failure.
TEST_P(GJrtSingular, GivesPivotsOf1em11) {
    const SingularCase& c = GetParam();
    const DAreal inverse = GJrt::inverse(static_cast<int>(c.A.rows()), c.A);
    EXPECT_TRUE(inverse.allFinite());
    EXPECT_TRUE(inverse.isApprox(c.inverse, 1e-15)) << inverse;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GJrtSingular,
    ::testing::Values(
        // [1 2; 2 4]: row 1 is exchanged up (pivot 2), row 1 becomes 0 0, pivot 1e-11.
        SingularCase{"DependentRows", matrix(2, {1, 2, 2, 4}),
                     matrix(2, {-2e11, 1e11 + 0.5, 1e11, -5e10})},
        // Both columns run out: pivot 1e-11 twice.
        SingularCase{"Zero", matrix(2, {0, 0, 0, 0}), matrix(2, {1e11, 0, -1e11, 1e11})},
        // A parameter without influence: its row and column of the Hessian are 0.
        SingularCase{"ZeroRowAndColumn", matrix(2, {4, 0, 0, 0}),
                     matrix(2, {0.25, 0, -0.25, 1e11})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
