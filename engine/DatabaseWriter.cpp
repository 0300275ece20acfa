#include "engine/DatabaseWriter.h"

#include <set>
#include <string>

#include "engine/DatabaseCodes.h"
#include "engine/MemoryInputStream.h"
#include "species/BinaryIO.h"
#include "species/ChemkinSpecie.h"
#include "species/ChemkinSpecieLite.h"
#include "species/NASASpecie1.h"
#include "species/NASASpecie2.h"
#include "species/NASASpecie3.h"
#include "species/NasaBlockReader.h"
#include "species/NumberText.h"
#include "species/Specie.h"
#include "species/TextLine.h"

namespace {
const char kBanner[] = "!This file was created by application Movrane v2.2\r\n";
constexpr std::size_t kNamesPerLine = 6;
// What the element fields and lines of the Chemkin-II and NASA layouts hold.
constexpr std::size_t kElementFields = 5;
constexpr int kMinTextCount = -99;
constexpr int kMaxTextCount = 999;
constexpr std::size_t kLineWidth = 80;
// A name the end-of-data detector would take for the END line.
bool IsEndWord(const std::string& name) {
    return name.size() == 3 && (name[0] & ~0x20) == 'E' && (name[1] & ~0x20) == 'N' &&
           (name[2] & ~0x20) == 'D';
}

// Reads @p text with the parser of the record's own class, as a load would, and compares what
// the other fields cannot show: name and composition. The parsers keep no shared state, so this
// may run beside a load.
bool ParsesBack(const CSpecie& species, const std::string& text) {
    MemoryInputStream in(text);
    std::string name;
    Composition composition;
    if (dynamic_cast<const CChemkinSpecie*>(&species) ||
        dynamic_cast<const CChemkinSpecieLite*>(&species)) {
        ParsedChemkinBlock block;
        const bool parsed = dynamic_cast<const CChemkinSpecie*>(&species)
                                ? CChemkinSpecie::Parse(in, nullptr, block) > 0
                                : CChemkinSpecieLite::Parse(in, nullptr, block) > 0;
        if (!parsed) return false;
        name = std::move(block.name);
        composition = std::move(block.composition);
    } else {
        const int intervals = dynamic_cast<const CNASASpecie3*>(&species)   ? 3
                              : dynamic_cast<const CNASASpecie2*>(&species) ? 2
                                                                            : 1;
        ParsedNasaBlock block;
        if (!NasaBlockReader::Estimate(in, nullptr, intervals, block)) return false;
        // The Chemkin classes outweigh the NASA ones: a block they take too would not be NASA.
        in.clear();
        in.seekg(0);
        ParsedChemkinBlock other;
        if (CChemkinSpecie::Parse(in, nullptr, other) > 0 ||
            CChemkinSpecieLite::Parse(in, nullptr, other) > 0)
            return false;
        name = std::move(block.name);
        composition = std::move(block.composition);
    }
    return name == species.GetName() && composition == *species.GetComposition();
}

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

std::string DatabaseWriter::TextRefusal(const CSpecie& species) {
    return TextRefusal(species, species.MakeText());
}

std::string DatabaseWriter::TextRefusal(const CSpecie& species, const std::string& text) {
    // Plug-in classes write layouts of their own, which only they know.
    const auto* chemkin = dynamic_cast<const CChemkinSpecieLite*>(&species);
    const auto* nasa = dynamic_cast<const CNASASpecie1*>(&species);
    if (!chemkin && !nasa) return std::string();
    const Composition& composition = *species.GetComposition();
    if (composition.empty()) return "it has no elements";
    // Chemkin-II blocks go on past five elements on a composition line of their own.
    if (!chemkin && composition.size() > kElementFields) return "it has more than five elements";
    for (const auto& [element, count] : composition)
        if (count < kMinTextCount || count > kMaxTextCount)
            return "the count " + std::to_string(count) + " of element " + element->symbol +
                   " does not fit its field (-99 to 999)";
    const std::string& name = species.GetName();
    if (name.empty() || !ChemkinBlockReader::StartsLikeName(name[0]) ||
        FindFirstOf(name, " \t\r\n!#") != std::string::npos || IsEndWord(name))
        return "its name cannot stand in the name field";

    // Lines end at a line feed only, and the readers cut a line at these characters.
    if (FindFirstOf(text, std::string_view("!#\r\0", 4)) != std::string::npos)
        return "its text holds a character that would cut a line short";
    // Only a composition line and the line 1 that announces it with '&' differ in width.
    const bool extended = chemkin && composition.size() > kElementFields;
    int line = 0;
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1, ++line) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t width = end - start;
        if (extended && line == 1) {
            if (width > kMaxLineLength) return "its composition line would be too long";
            continue;
        }
        if (width != (extended && line == 0 ? kLineWidth + 1 : kLineWidth))
            return "a line of its block would not have 80 columns";
    }
    if (!ParsesBack(species, text)) return "its block would not read back";
    return std::string();
}

bool DatabaseWriter::WriteThermo(std::ostream& out, const std::vector<const CSpecie*>& species,
                                 std::ostream* log, int* refused) {
    out << kBanner << "THERMO\r\n"
        << "200 1000 6000 20000\r\n";
    if (out.fail()) return false;
    for (const CSpecie* s : species) {
        // Made once for the check and the write, and not left in the record's cache.
        const std::string text = s->MakeText();
        const std::string refusal = TextRefusal(*s, text);
        if (!refusal.empty()) {
            if (log) *log << "Specie \"" << s->GetName() << "\" not written: " << refusal << ".\n";
            if (refused) ++*refused;
            continue;
        }
        WriteLines(out, text);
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
