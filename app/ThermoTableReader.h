#pragma once

#include <string>
#include <string_view>

#include "app/ThermoTable.h"

/// @brief Reads a table of thermodynamic functions: a header row that names the columns T, Cp,
/// S and H-H298 (in K, J/(mol K), J/(mol K), kJ/mol; JANAF's names "T(K)" and "H-H(Tr)" and its
/// other columns are understood), then one row per temperature.
///
/// Fields are separated by tabs when the header row holds a tab, else by blanks or commas. Lines
/// that begin with '#' or '!' are remarks; lines before the header row are titles. A row at 0 K
/// (JANAF's first) gives H(298.15) - H(0) and is not a row of the table; a column "delta-f H"
/// gives the heat of formation from the 298.15 K row. Other columns, and text after the last
/// column read ("TRANSITION"), are passed over.
class ThermoTableReader {
public:
    /// @brief Reads @p fileName into @p table.
    /// @return empty, or why the file is refused, as "FILE:LINE: reason" (or "FILE: reason" when
    /// no line is at fault).
    static std::string Read(const std::string& fileName, ThermoTable& table);
    /// @brief Reads the text of a table; @p source names it in the messages.
    static std::string ReadText(std::string_view text, const std::string& source,
                                ThermoTable& table);
};
