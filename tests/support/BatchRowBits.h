#pragma once
// Every number of a batch row (values, errors, standard errors, sums, fitted spectrum) as its
// bit pattern: two rows compare equal only when the fits agree to the last bit.

#include <bit>
#include <cstdint>
#include <vector>

#include "core/BatchFitting.h"

namespace ferinax::test {

inline std::vector<std::uint64_t> bitsOf(const core::BatchRow& row) {
    std::vector<std::uint64_t> bits;
    auto add = [&](double x) { bits.push_back(std::bit_cast<std::uint64_t>(x)); };
    for (double x : row.values) add(x);
    for (const auto& e : row.errorPercent) add(e.value_or(-1));
    if (row.covariance)
        for (const auto& u : row.covariance->parameters) add(u.standardError.value_or(-1));
    for (double x : {row.sums.complex, row.sums.imaginary, row.sums.real, row.sums.parametric,
                     row.sums.amplitude})
        add(x);
    for (double x : row.fitted.re) add(x);
    for (double x : row.fitted.negIm) add(x);
    return bits;
}

} // namespace ferinax::test
