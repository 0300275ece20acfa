#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "species/Composition.h"

/// @brief Longest text a binary record may hold; a longer length field marks a corrupt record.
constexpr std::uint32_t kMaxBinaryTextLength = 4096;

/// @brief Little-endian writers and readers of the binary species records.
///
/// Readers return false on a short read or an out-of-range value and leave the stream failed or
/// at the failure point; the record readers rewind as their contract says.
class BinaryIO {
public:
    static void WriteByte(std::ostream& out, std::uint8_t value);
    static void WriteInt32(std::ostream& out, std::int32_t value);
    static void WriteUInt32(std::ostream& out, std::uint32_t value);
    static void WriteDouble(std::ostream& out, double value);
    static void WriteText(std::ostream& out, const std::string& text);
    static void WriteComposition(std::ostream& out, const Composition& composition);

    static bool ReadByte(std::istream& in, std::uint8_t& value);
    static bool ReadInt32(std::istream& in, std::int32_t& value);
    static bool ReadUInt32(std::istream& in, std::uint32_t& value);
    static bool ReadDouble(std::istream& in, double& value);
    static bool ReadDoubles(std::istream& in, double* values, int count);
    static bool ReadText(std::istream& in, std::string& text);
    /// @brief Fails on a symbol the element table does not know.
    static bool ReadComposition(std::istream& in, Composition& composition);
};
