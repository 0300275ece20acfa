#pragma once

#include <string>
#include <string_view>

// Every number in a database file goes through these helpers, so files read and write the same
// whatever locale the process runs under (a decimal comma would corrupt every coefficient).

/// @brief Reads a decimal floating-point number at the start of @p text as strtod does in the C
/// locale: leading white space skipped, one optional sign, 0 when no number starts there.
/// @param consumed receives the number of characters read (0 when no number was found).
double ParseDouble(std::string_view text, std::size_t* consumed = nullptr);

/// @brief Reads a decimal integer at the start of @p text as atoi does; 0 when there is none.
/// Values beyond the int range are clamped.
int ParseInt(std::string_view text);

/// @brief printf("%.<precision>e") in the C locale.
std::string FormatScientific(double value, int precision);

/// @brief printf("%.<precision>f") in the C locale.
std::string FormatFixed(double value, int precision);

/// @brief Reads a fixed-column Fortran number: every blank becomes '+' and every D or d becomes E
/// before ParseDouble, so a blank sign column reads as plus and a D exponent as E. Fields longer
/// than 32 characters are read from their first 32.
double ParseFortranDouble(std::string_view field);

/// @brief ParseFortranDouble for a field that must hold one number and nothing else: blanks
/// around it, a blank for a plus sign (before the mantissa or the exponent's digits) and a D
/// exponent are allowed, a field of blanks reads as 0. False for anything else, such as a field
/// that holds the tail of one number and the head of the next ("2 0.51931810E-0", a line shifted
/// by a column), which the lenient reader would take for the first number it sees.
bool ParseFortranField(std::string_view field, double& value);

/// @brief printf("%.<precision>g") in the C locale.
std::string FormatGeneral(double value, int precision = 6);

/// @brief Pads @p text with blanks on the left to @p width (printf "%<width>s").
std::string PadLeft(std::string text, std::size_t width);

/// @brief Pads @p text with blanks on the right to @p width (printf "%-<width>s").
std::string PadRight(std::string text, std::size_t width);
