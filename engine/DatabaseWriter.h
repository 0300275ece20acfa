#pragma once

#include <ostream>
#include <string>
#include <vector>

class CSpecie;

/// @brief Writers of the three database file formats; line ends are CR LF on every platform.
class DatabaseWriter {
public:
    /// @brief Marker 0xB1, the species count, then every species' binary record.
    /// False as soon as the stream fails before the species are written.
    static bool WriteImage(std::ostream& out, const std::vector<const CSpecie*>& species);
    /// @brief The THERMO header, then every species' text block.
    ///
    /// A species whose block would not read back (TextRefusal) is left out, with a line naming it
    /// and the reason in @p log, and counted in @p refused; the others are written.
    static bool WriteThermo(std::ostream& out, const std::vector<const CSpecie*>& species,
                            std::ostream* log = nullptr, int* refused = nullptr);
    /// @brief Why the text block of @p species would not read back to the same species, or an
    /// empty text when it would. Records that came from a binary image may hold what the fixed
    /// columns of the text layouts cannot: element counts beyond their three digits, more than
    /// five elements, or fields that widen a line past its 80 columns.
    static std::string TextRefusal(const CSpecie& species);
    /// @brief TextRefusal of @p species whose text block (MakeText) is @p text.
    static std::string TextRefusal(const CSpecie& species, const std::string& text);
    /// @brief The element and species lists of a Chemkin input file.
    static bool WriteChemkinInput(std::ostream& out, const std::vector<const CSpecie*>& species);
    /// @brief Writes @p text turning every line feed into CR LF.
    static void WriteLines(std::ostream& out, const std::string& text);
};
