#include "engine/DatabaseWriter.h"

#include <set>
#include <string>

#include "engine/DatabaseCodes.h"
#include "species/BinaryIO.h"
#include "species/NumberText.h"
#include "species/Specie.h"

namespace {
const char kBanner[] = "!This file was created by application Movrane v2.2\r\n";
constexpr std::size_t kNamesPerLine = 6;
}  // namespace

void DatabaseWriter::WriteLines(std::ostream& out, const std::string& text) {
    std::size_t start = 0;
    for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
        out.write(text.data() + start, static_cast<std::streamsize>(lf - start));
        out.write("\r\n", 2);
    }
    out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

bool DatabaseWriter::WriteImage(std::ostream& out, const std::vector<const CSpecie*>& species) {
    BinaryIO::WriteByte(out, kImageMarker);
    if (out.fail()) return false;
    BinaryIO::WriteInt32(out, static_cast<std::int32_t>(species.size()));
    for (const CSpecie* s : species) s->Save(out);
    return true;
}

bool DatabaseWriter::WriteThermo(std::ostream& out, const std::vector<const CSpecie*>& species) {
    out << kBanner << "THERMO\r\n"
        << "200 1000 6000 20000\r\n";
    if (out.fail()) return false;
    for (const CSpecie* s : species) {
        WriteLines(out, s->GetText());
        out << "\r\n";
    }
    return true;
}

bool DatabaseWriter::WriteChemkinInput(std::ostream& out,
                                       const std::vector<const CSpecie*>& species) {
    out << kBanner << "ELEMENTS\r\n";
    if (out.fail()) return false;
    // Plain byte order of the symbols: upper-case letters before lower-case ones.
    std::set<std::string> symbols;
    for (const CSpecie* s : species)
        for (const auto& [element, count] : *s->GetComposition()) symbols.insert(element->symbol);
    out << '\t';
    for (const std::string& symbol : symbols) out << PadRight(symbol, 5);
    out << "\r\nEND\r\nSPECIES\r\n";

    std::string line;
    std::size_t onLine = 0;
    for (const CSpecie* s : species) {
        line += PadRight(s->GetName(), 16);
        if (++onLine == kNamesPerLine) {
            out << '\t' << line << "\r\n";
            line.clear();
            onLine = 0;
        }
    }
    out << '\t' << line << "\r\nEND";
    return true;
}
