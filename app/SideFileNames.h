#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// @brief Names of the files the viewer keeps beside a database: its species colours and the
/// THERMO copy of a text-loaded database.
///
/// Two databases of one file name in different folders are different databases, so each name
/// holds the base name (the file name cut before its first '.') and a hash of the database's
/// canonical absolute path: "/data/gri30.dat" keeps its colours in "gri30-1a2b3c4d.scl". The hash
/// is FNV-1a, the same in every build and on every machine, so the names last across versions.
class SideFileNames {
public:
    /// @brief FNV-1a, 32 bits, of the bytes of @p text.
    static std::uint32_t Fnv1a32(std::string_view text);
    /// @brief The file name of the database cut before its first '.' ("therm.new.dat" gives
    /// "therm").
    static std::string BaseName(const std::string& databasePath);
    /// @brief The absolute path with links, "." and ".." resolved as far as the path exists.
    static std::string CanonicalPath(const std::string& databasePath);
    /// @brief Base name, '-' and the hash of the canonical path in 8 lower-case hex digits.
    static std::string Stem(const std::string& databasePath);

    /// @brief The colour file of the database in @p colorsDir.
    static std::string ColourFile(const std::string& colorsDir, const std::string& databasePath);
    /// @brief The colour file's name before it held the path hash (base name + ".scl"); read
    /// when the colour file is missing, never written.
    static std::string FormerColourFile(const std::string& colorsDir,
                                        const std::string& databasePath);
    /// @brief The THERMO copy of a text-loaded database in @p dataDir.
    static std::string TextCopy(const std::string& dataDir, const std::string& databasePath);
    /// @brief True for a name TextCopy makes: anything, '-', 8 lower-case hex digits, ".thdb".
    static bool IsTextCopyName(const std::string& fileName);
    /// @brief Keeps the THERMO copies in @p dataDir within @p limitBytes together by removing the
    /// least recently written ones; @p keep (the copy just written) stays whatever its size.
    /// Files of other names are never touched.
    /// @return the number of copies removed.
    static int PruneTextCopies(const std::string& dataDir, const std::string& keep,
                               std::uintmax_t limitBytes);
};
