#pragma once
// Numbers as the user types them and as the program shows them.
//
// Texts typed into the table and the dialogs always use "." as decimal separator, whatever the
// locale; the statistics lines use the locale's separator, which callers pass in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferinax {

// Leading blanks, an optional sign, digits with an optional "." and fraction, an optional
// exponent ("E" or "e", optional sign, digits). Anything else, trailing blanks included, is
// invalid. A magnitude beyond double range is invalid.
std::optional<double> parseReal(std::string_view text);

// Leading blanks, an optional sign and decimal digits, within 32 bits.
std::optional<std::int32_t> parseInteger(std::string_view text);

// General format with `precision` significant digits and trailing zeros dropped: fixed notation
// while the rounded value has at most `precision` integer digits and is at least 0.00001 in
// magnitude, otherwise scientific with an exponent of at least two digits that carries a sign
// only when negative. 0.00002 -> "0.00002", 0.000002 -> "2E-06", 123456 -> "1.2346E05".
std::string generalFormat(double value, int precision, char decimalSeparator = '.');

// "%.17g" whatever the locale: the shortest general form that reads back to the same double.
std::string g17(double value);

// The short number format of table values, errors and statistics: general, 5 digits.
inline std::string shortNumber(double value, char decimalSeparator = '.') {
    return generalFormat(value, 5, decimalSeparator);
}

} // namespace ferinax
