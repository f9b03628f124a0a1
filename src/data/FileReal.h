#pragma once
// The 23-character form of every real number the program writes into a file:
// sign (blank or "-"), d.dddddddddddddd (15 significant digits), "E", exponent sign, four digits.
// 12.5 -> " 1.25000000000000E+0001". Non-finite values are "Nan", "+Inf", "-Inf", right-aligned.

#include <string>

namespace ferinax {

std::string FileReal(double value);

} // namespace ferinax
