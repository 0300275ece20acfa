#pragma once

#include <string>
#include <vector>

/// @brief One row of a table of thermodynamic functions, in the units such tables are printed in.
struct ThermoTableRow {
    /// Temperature, K.
    double t = 0.0;
    /// Heat capacity Cp, J/(mol K).
    double cp = 0.0;
    /// Entropy S, J/(mol K).
    double s = 0.0;
    /// H(T) - H(298.15), kJ/mol.
    double dh = 0.0;
    /// The line of the file the row stands on, from 1.
    int line = 0;
};

/// @brief A table of Cp, S and H - H(298.15) over rising temperatures (JANAF's layout and its
/// kin), as ThermoTableReader reads it: only rows above 0 K, strictly rising.
struct ThermoTable {
    /// The file the table was read from, for messages.
    std::string source;
    /// The first line before the header, when there is one (JANAF names the species there).
    std::string title;
    std::vector<ThermoTableRow> rows;
    /// The heat of formation at 298.15 K (kJ/mol), when the table has such a column with a
    /// number on its 298.15 K row.
    bool hasFormation = false;
    double formation = 0.0;
    /// H(298.15) - H(0) (kJ/mol), when the table has a row at 0 K.
    bool hasZeroRow = false;
    double enthalpyOffset = 0.0;
};
