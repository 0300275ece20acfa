/*
 * Converts between name and colour pairs and a flat run of binary records. The path overloads open
 * the file in binary mode and hand over to the stream overloads, which hold the format. Reading
 * keeps whatever came before a damaged record.
 */
#include "engine/SpeciesColourFile.h"

#include <fstream>

#include "species/BinaryIO.h"

namespace {
constexpr std::int32_t kMaxNameLength = 255;
}

SpeciesColourFile::Contents SpeciesColourFile::Read(std::istream& in) {
    Contents contents;
    std::string name;
    for (;;) {
        // The end of the data is clean only here, between two records; every later break leaves
        // the flag false.
        if (in.peek() == std::char_traits<char>::eof()) {
            contents.clean = !in.bad();
            break;
        }
        std::int32_t length;
        if (!BinaryIO::ReadInt32(in, length)) break;
        // Checked before the resize, so that a damaged length cannot ask for a huge string.
        if (length < 0 || length > kMaxNameLength) break;
        name.resize(static_cast<std::size_t>(length));
        std::uint32_t colour;
        if ((length > 0 && !in.read(name.data(), length)) || !BinaryIO::ReadUInt32(in, colour))
            break;
        contents.colours.emplace(name, colour);
    }
    return contents;
}

SpeciesColourFile::Contents SpeciesColourFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Contents();
    return Read(in);
}

bool SpeciesColourFile::Write(std::ostream& out,
                              const std::vector<std::pair<std::string, std::uint32_t>>& records) {
    for (const auto& [name, colour] : records) {
        BinaryIO::WriteInt32(out, static_cast<std::int32_t>(name.size()));
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
        BinaryIO::WriteUInt32(out, colour);
    }
    return !out.fail();
}

// The final flush brings out a write error that buffering could otherwise hide until the stream is
// destroyed.
bool SpeciesColourFile::Write(const std::string& path,
                              const std::vector<std::pair<std::string, std::uint32_t>>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && Write(out, records) && out.flush();
}
