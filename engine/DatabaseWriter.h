#pragma once

#include <ostream>
#include <vector>

class CSpecie;

/// @brief Writers of the three database file formats; line ends are CR LF on every platform.
class DatabaseWriter {
public:
    /// @brief Marker 0xB1, the species count, then every species' binary record.
    /// False as soon as the stream fails before the species are written.
    static bool WriteImage(std::ostream& out, const std::vector<const CSpecie*>& species);
    /// @brief The THERMO header, then every species' text block.
    static bool WriteThermo(std::ostream& out, const std::vector<const CSpecie*>& species);
    /// @brief The element and species lists of a Chemkin input file.
    static bool WriteChemkinInput(std::ostream& out, const std::vector<const CSpecie*>& species);
    /// @brief Writes @p text turning every line feed into CR LF.
    static void WriteLines(std::ostream& out, const std::string& text);
};
