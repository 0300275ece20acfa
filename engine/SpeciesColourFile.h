#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

/// @brief The side file that keeps the display colour of every species of a database.
///
/// Records until the end of the file, little-endian: name length (32-bit signed, 0 to 255),
/// the name, the colour 0x00BBGGRR (32 bits).
class SpeciesColourFile {
public:
    struct Contents {
        /// Name to colour; the first record of a name wins.
        std::map<std::string, std::uint32_t> colours;
        /// True when the records ran exactly to the end of the file.
        bool clean = false;
    };

    /// @brief Reads records until the end or the first damaged record.
    static Contents Read(std::istream& in);
    /// @brief Contents of a file; not clean when it cannot be opened.
    static Contents Read(const std::string& path);

    /// @brief Writes one record per pair, in the order given.
    static bool Write(std::ostream& out,
                      const std::vector<std::pair<std::string, std::uint32_t>>& records);
    static bool Write(const std::string& path,
                      const std::vector<std::pair<std::string, std::uint32_t>>& records);
};
