#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Locale-invariant number parsing and formatting. Nothing here follows the process locale:
// economy values, backups and wire formats always use '.' as the decimal point.

// Parses a decimal number with optional sign, fraction and exponent; blanks around it are allowed.
// Gives none for anything else, including infinities, NaN and values out of range.
std::optional<double> ParseDouble(std::string_view text);

// Parses a whole number with optional sign; blanks around it are allowed. "5.0" and "1e3" give none,
// as does a value outside the range of long long.
std::optional<long long> ParseInteger(std::string_view text);

// The value with exactly `decimals` digits after the point (0-17), rounded to nearest; "-0.00" reads "0.00".
std::string FormatFixed(double value, int decimals);

// The shortest text that reads back as the same double ("0.1", "5", "1e+21").
std::string FormatInvariant(double value);

// Two decimals, as for prices and ratios ("3.50").
std::string FormatTwoDecimals(double value);

// A whole number with its thousands grouped by `separator` ("12,345" with ",").
std::string FormatGrouped(long long value, std::string_view separator);

// The value of one hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'), or -1 for any other character.
int HexDigitValue(char c);

// The thousands separator of a language ("en", "de", "fr-CA", "pt_BR"): ",", "." or a no-break space.
std::string GroupSeparatorForLanguage(std::string_view language);

} // namespace engine
