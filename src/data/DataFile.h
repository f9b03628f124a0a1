#pragma once
// Impedance data files, in the plain layout (count line, then ReZ -ImZ f per point) and in the
// "VERSION8.0" layout (count on line 2, then nine lines per point: f, ReZ, -ImZ, six ignored).

#include <iosfwd>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

inline constexpr const char* InvalidDataFile = "Invalid data file";

// The whole text is read and checked before anything is returned: a spectrum with angular
// frequencies (w = 2 pi f), or "Invalid data file". A file that ends before its points are
// complete is invalid.
Outcome<Spectrum> parseDataFile(std::string text);
Outcome<Spectrum> readDataFile(std::istream& in);
Outcome<Spectrum> readDataFile(const std::string& path);

// The plain layout: the count, then "ReZ -ImZ f" per point in FileReal form, CR LF line ends.
// `hertz` holds frequencies in Hz.
void writePlainLayout(std::ostream& out, const std::vector<double>& re,
                      const std::vector<double>& negIm, const std::vector<double>& hertz);

} // namespace ferinax
