#pragma once
// One bar of a residual chart.

namespace ferinax {

struct Bar {
    double frequency; // Hz
    double value;     // percent, or 1 for a marker
};

} // namespace ferinax
