#include "fit/GaussJordanInverse.h"

#include <cassert>

namespace ferinax::GJrt {
namespace {

// Every row with a nonzero entry in column j, from row j down, is exchanged into row j; each
// zero entry met becomes ZeroPivot where it stands.
void choosePivot(DAreal& m, int n, int j) {
    for (int k = j; k < n; ++k) {
        if (m(k, j) != 0) {
            if (k != j) m.row(j).swap(m.row(k));
        } else {
            m(k, j) = ZeroPivot;
        }
    }
}

void eliminate(DAreal& m, int n, int j) {
    const double pivot = m(j, j);
    m.row(j) /= pivot;
    for (int l = 0; l < n; ++l) {
        if (l == j) continue;
        const double factor = m(l, j);
        m.row(l) -= factor * m.row(j);
    }
}

} // namespace

DAreal inverse(int n, const DAreal& A) {
    assert(n >= 0 && A.rows() >= n && A.cols() >= n);
    DAreal m(n, 2 * n);
    m.leftCols(n) = A.topLeftCorner(n, n);
    m.rightCols(n).setIdentity();
    for (int j = 0; j < n; ++j) {
        choosePivot(m, n, j);
        eliminate(m, n, j);
    }
    return m.rightCols(n);
}

} // namespace ferinax::GJrt
