#include "species/ChemkinBlockReader.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "species/NumberText.h"
#include "species/SpeciePhase.h"
#include "species/TextLine.h"

namespace {

bool EndsText(char c) {
    return c == '!' || c == '#' || c == '\r' || c == '\n';
}

}  // namespace

bool ChemkinBlockReader::ReadLine(std::istream& in, std::string& line, std::ostream* log,
                                  bool takeAny) {
    bool taken = false;
    while (in.good() && ReadTextLine(in, line)) {
        if (takeAny || (!line.empty() && !EndsText(line[0]) && !IsBlankLine(line))) {
            taken = true;
            break;
        }
    }
    if (!taken || line.size() < kLineWidth) {
        if (log) *log << "No match: Line is too short.\n";
        return false;
    }
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', tab))
        line[tab] = ' ';
    const std::size_t cut = FindFirstOf(line, "!#\r");
    if (cut != std::string::npos) line[cut] = '\0';
    return true;
}

std::string_view ChemkinBlockReader::Field(const std::string& line, std::size_t offset,
                                           std::size_t width) {
    if (offset >= line.size()) return {};
    std::string_view field(line.data() + offset, std::min(width, line.size() - offset));
    return field.substr(0, field.find('\0'));
}

double ChemkinBlockReader::Coefficient(const std::string& line, std::size_t offset) {
    return ParseFortranDouble(Field(line, offset, 15));
}

void ChemkinBlockReader::ReadLowerSet(const std::string& line3, const std::string& line4,
                                      double* a) {
    a[0] = Coefficient(line3, 30);
    a[1] = Coefficient(line3, 45);
    a[2] = Coefficient(line3, 60);
    for (int i = 0; i < 4; ++i) a[3 + i] = Coefficient(line4, 15 * i);
}

void ChemkinBlockReader::ReadUpperSet(const std::string& line2, const std::string& line3,
                                      double* a) {
    for (int i = 0; i < 5; ++i) a[i] = Coefficient(line2, 15 * i);
    a[5] = Coefficient(line3, 0);
    a[6] = Coefficient(line3, 15);
}

double ChemkinBlockReader::Sum(const double* a) {
    double sum = 0.0;
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i) sum += a[i];
    return sum;
}

bool ChemkinBlockReader::StartsLikeName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '(' || c == '*';
}

std::string_view ChemkinBlockReader::Name(const std::string& line1) {
    const std::string_view columns = Field(line1, 0, kNameWidth);
    return columns.substr(0, columns.find(' '));
}

bool ChemkinBlockReader::IsValidName(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 128) return false;
    return true;
}

const char* ChemkinBlockReader::ReadHeader(const std::string& line1, ParsedChemkinBlock& block,
                                           const char* badPhase) {
    if (line1[79] != '1') return "First line must contain '1' in 80 column.";
    if (!StartsLikeName(line1[0])) return "Specie name can start with letters and '*(' only.";
    block.phase = PhaseOfLetter(line1[44]);
    if (block.phase < 0) return badPhase;
    block.tlow = ParseDouble(Field(line1, 45, 10));
    block.thigh = ParseDouble(Field(line1, 55, 10));
    block.tcommon = ParseDouble(Field(line1, 65, 8));
    return nullptr;
}

const char* ChemkinBlockReader::ReadName(const std::string& line1, ParsedChemkinBlock& block) {
    const std::string_view name = Name(line1);
    if (!IsValidName(name)) return "Invalid symbol detected in specie name.";
    block.name = name;
    return nullptr;
}

int ChemkinBlockReader::PhaseOfLetter(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'G':
            return PHASE_GAS;
        case 'L':
            return PHASE_LIQUID;
        case 'S':
            return PHASE_SOLID;
        default:
            return -1;
    }
}

std::string ChemkinBlockReader::FormatCoefficient(double value) {
    std::string text = FormatScientific(value, 8);
    const std::size_t e = text.find('e');
    if (e != std::string::npos && text.size() - e > 4) text = FormatScientific(value, 7);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text[0] != '-') text.insert(0, 1, '+');
    return PadLeft(std::move(text), 15);
}

std::string ChemkinBlockReader::FormatBlock(const std::string& name, const std::string& comment,
                                            int phase, double tmin, double tmax, double tcommon,
                                            const Composition& composition, const double* lower,
                                            const double* upper) {
    std::string text;
    text.reserve(4 * kLineWidth);  // one allocation for the block's four lines
    text += comment.size() >= 7 ? PadRight(name + " " + comment, 24)
                                : PadRight(name, kNameWidth) + PadRight(comment, 6);
    const char* phaseLetters[] = {"G", "L", "S"};
    auto writeRange = [&] {
        if (phase >= 0 && phase <= 2) text += phaseLetters[phase];
        text += PadLeft(FormatGeneral(tmin), 10);
        text += PadLeft(FormatGeneral(tmax), 10);
        text += PadLeft(FormatGeneral(tcommon), 8);
    };
    std::size_t field = 0;
    for (const auto& [element, count] : composition) {
        if (field == 4) writeRange();
        std::string symbol = element->symbol;
        for (char& c : symbol) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text += PadRight(symbol, 2) + PadLeft(std::to_string(count), 3);
        ++field;
    }
    for (; field < 4; ++field) text += "     ";
    if (composition.size() < 5) {
        writeRange();
        text += "     ";
    }
    text += " 1\n";

    for (int i = 0; i < 5; ++i) text += FormatCoefficient(upper[i]);
    text += "    2\n";
    text += FormatCoefficient(upper[5]) + FormatCoefficient(upper[6]);
    for (int i = 0; i < 3; ++i) text += FormatCoefficient(lower[i]);
    text += "    3\n";
    for (int i = 3; i < 7; ++i) text += FormatCoefficient(lower[i]);
    text += std::string(19, ' ') + "4";
    return text;
}
