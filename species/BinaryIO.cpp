/*
 * Stores the numbers, texts and compositions of species records as fixed-width little-endian bytes
 * and reads them back. Numbers are written through WriteLittleEndian, and input comes through
 * ReadRaw, which fails the stream on a short read so that later reads fail too. Nothing in the
 * bytes marks a field's type, so fields must be read in the order and widths in which they were
 * written.
 */
#include "species/BinaryIO.h"

#include <algorithm>
#include <cstring>

#include "species/ElementTable.h"

namespace {

// Shifting the value instead of copying its memory gives the same bytes on any host: 0x12345678 in
// 4 bytes goes out as 78 56 34 12. The buffer limits bytes to 8.
void WriteLittleEndian(std::ostream& out, std::uint64_t value, int bytes) {
    char buffer[8];
    for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out.write(buffer, bytes);
}

// Straight from the stream's buffer: records are many small fields, and a formatted read per
// field (sentry, checks) would cost more than the copy.
bool ReadRaw(std::istream& in, char* buffer, std::streamsize bytes) {
    if (!in.good()) return false;
    if (in.rdbuf()->sgetn(buffer, bytes) == bytes) return true;
    // sgetn leaves the stream's flags alone, so the failure is recorded here; the next ReadRaw
    // then stops at good().
    in.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
}

std::uint64_t FromLittleEndian(const unsigned char* bytes, int count) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint64_t value = 0;
    // On such a host the low bytes come first in memory, so copying fewer than 8 bytes fills the
    // low end and the high bytes stay zero.
    std::memcpy(&value, bytes, static_cast<std::size_t>(count));
    return value;
#else
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return value;
#endif
}

bool ReadLittleEndian(std::istream& in, std::uint64_t& value, int bytes) {
    unsigned char buffer[8];
    if (!ReadRaw(in, reinterpret_cast<char*>(buffer), bytes)) return false;
    value = FromLittleEndian(buffer, bytes);
    return true;
}

}  // namespace

void BinaryIO::WriteByte(std::ostream& out, std::uint8_t value) {
    WriteLittleEndian(out, value, 1);
}

void BinaryIO::WriteInt32(std::ostream& out, std::int32_t value) {
    WriteLittleEndian(out, static_cast<std::uint32_t>(value), 4);
}

void BinaryIO::WriteUInt32(std::ostream& out, std::uint32_t value) {
    WriteLittleEndian(out, value, 4);
}

void BinaryIO::WriteDouble(std::ostream& out, double value) {
    std::uint64_t bits;
    // The bit pattern is copied, not converted, so negative zero and NaN survive as well.
    std::memcpy(&bits, &value, sizeof bits);
    WriteLittleEndian(out, bits, 8);
}

void BinaryIO::WriteText(std::ostream& out, const std::string& text) {
    WriteUInt32(out, static_cast<std::uint32_t>(text.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void BinaryIO::WriteComposition(std::ostream& out, const Composition& composition) {
    WriteUInt32(out, static_cast<std::uint32_t>(composition.size()));
    // Elements go out by symbol, since a pointer into the table means nothing to another process.
    for (const auto& [element, count] : composition) {
        WriteText(out, element->symbol);
        WriteInt32(out, count);
    }
}

bool BinaryIO::ReadByte(std::istream& in, std::uint8_t& value) {
    std::uint64_t v;
    if (!ReadLittleEndian(in, v, 1)) return false;
    value = static_cast<std::uint8_t>(v);
    return true;
}

bool BinaryIO::ReadInt32(std::istream& in, std::int32_t& value) {
    std::uint64_t v;
    if (!ReadLittleEndian(in, v, 4)) return false;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

bool BinaryIO::ReadUInt32(std::istream& in, std::uint32_t& value) {
    std::uint64_t v;
    if (!ReadLittleEndian(in, v, 4)) return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

bool BinaryIO::ReadDouble(std::istream& in, double& value) {
    std::uint64_t bits;
    if (!ReadLittleEndian(in, bits, 8)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool BinaryIO::ReadDoubles(std::istream& in, double* values, int count) {
    // Coefficient sets come in one piece; one read for all of them.
    unsigned char buffer[8 * 16];
    // A count of 20 takes two rounds, 16 and then 4; a count of zero reads nothing and succeeds.
    // After a failure the values of earlier rounds stay in the array.
    while (count > 0) {
        const int n = std::min(count, 16);
        if (!ReadRaw(in, reinterpret_cast<char*>(buffer), 8 * n)) return false;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t bits = FromLittleEndian(buffer + 8 * i, 8);
            std::memcpy(values + i, &bits, sizeof bits);
        }
        values += n;
        count -= n;
    }
    return true;
}

bool BinaryIO::ReadText(std::istream& in, std::string& text) {
    std::uint32_t length;
    // The limit is checked before the resize, so a corrupt length cannot ask for gigabytes of
    // memory.
    if (!ReadUInt32(in, length) || length > kMaxBinaryTextLength) return false;
    text.resize(length);
    return length == 0 || ReadRaw(in, text.data(), length);
}

// Entries are added to what the composition already holds, and those read before a failure stay in
// it. Zero counts are dropped.
bool BinaryIO::ReadComposition(std::istream& in, Composition& composition) {
    std::uint32_t entries;
    if (!ReadUInt32(in, entries)) return false;
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::string symbol;
        std::int32_t count;
        if (!ReadText(in, symbol) || !ReadInt32(in, count)) return false;
        const Element* element = FindElement(symbol);
        if (!element) return false;
        if (count != 0) composition.emplace(element, count);
    }
    return true;
}
