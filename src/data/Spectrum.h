#pragma once
// One impedance data set. Points keep the order in which they arrived; nothing sorts a spectrum.

#include <cstddef>
#include <vector>

namespace ferinax {

// Extended-precision pi, as used for every conversion between Hz and rad/s.
inline constexpr long double Pi = 3.1415926535897932385L;

inline double angularFrequency(double hertz) {
    return static_cast<double>(hertz * 2 * Pi);
}
inline double hertzFrequency(double omega) {
    return static_cast<double>(omega / (2 * Pi));
}

struct Spectrum {
    // Angular frequency in rad/s, except in the simulated spectrum, which holds Hz.
    std::vector<double> frequency;
    std::vector<double> re;    // ReZ, ohm
    std::vector<double> negIm; // -ImZ, ohm: positive for capacitive behaviour

    std::size_t size() const { return re.size(); }
    bool empty() const { return re.empty(); }
    void resize(std::size_t n) {
        frequency.resize(n);
        re.resize(n);
        negIm.resize(n);
    }
    void clear() { resize(0); }

    bool operator==(const Spectrum&) const = default;
};

} // namespace ferinax
