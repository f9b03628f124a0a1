#pragma once
// The ends of the run of points that fragmentary analysis selects.

namespace ferinax {

// Positions of ScrollBar1 and ScrollBar2: 1-based indices of the fragment's ends in the whole
// measured spectrum.
struct FragmentBounds {
    int lower = 0;
    int upper = 0;

    bool operator==(const FragmentBounds&) const = default;
};

} // namespace ferinax
