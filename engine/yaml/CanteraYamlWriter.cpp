#include "engine/yaml/CanteraYamlWriter.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/Latin1Text.h"
#include "engine/yaml/YamlText.h"
#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"
#include "species/Specie.h"

// The layout is the fixed one of Cantera's species lists; what a scalar needs to stand in it
// (quotes, escapes, UTF-8) is yaml-cpp's business. Its emitter is not used for the whole document:
// it checks every plain scalar at a cost of microseconds, several seconds for a file of 20,000
// species with seventeen numbers each.

namespace {

bool IsYamlWord(const std::string& text) {
    static const char* const kWords[] = {"true", "false", "null", "yes", "no",
                                         "on",   "off",   "y",    "n",   "~"};
    if (text.size() > 5) return false;
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : kWords)
        if (lower == word) return true;
    return false;
}

// Names, symbols and notes of letters, digits, inner blanks and the signs species names are made
// of stand as they are; anything else (quotes, colons, a leading digit or sign, YAML's words) is
// quoted. Symbols stand in a flow mapping, where a comma would end them: they are letters only.
std::string Scalar(const std::string& latin1) {
    bool plain = !latin1.empty() &&
                 (std::isalpha(static_cast<unsigned char>(latin1[0])) || latin1[0] == '(') &&
                 latin1.back() != ' ' && !IsYamlWord(latin1);
    // strchr finds the terminating zero too: a zero byte is no plain character.
    for (char c : latin1)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                          (c != '\0' && std::strchr("()+-_.*/ ,", c) != nullptr));
    if (plain) return latin1;
    YAML::Emitter quoted;
    quoted << YAML::DoubleQuoted << Latin1Text::ToUtf8(latin1);
    return quoted.c_str();
}

void WriteNumbers(std::string& out, const double* values, int count) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += YamlText::FormatNumber(values[i]);
    }
    out += "]\n";
}

// NASA sets carry an eighth number between a7 and b1 that no formula reads; Cantera's nine
// coefficients leave it out.
void WriteNasaSet(std::string& out, const double* set) {
    const double nine[9] = {set[0], set[1], set[2], set[3], set[4], set[5], set[6], set[8], set[9]};
    out += "    - ";
    WriteNumbers(out, nine, 9);
}

void WriteRanges(std::string& out, std::initializer_list<double> bounds) {
    out += "    temperature-ranges: ";
    WriteNumbers(out, bounds.begin(), static_cast<int>(bounds.size()));
    out += "    data:\n";
}

void WriteNote(std::string& out, const std::string& note) {
    if (!note.empty()) out += "    note: " + Scalar(note) + '\n';
}

void WriteChemkinThermo(std::string& out, const CChemkinSpecieLite& specie) {
    double tmin, tmax;
    specie.GetTemperatureRange(tmin, tmax);
    out += "    model: NASA7\n";
    const auto* two = dynamic_cast<const CChemkinSpecie*>(&specie);
    if (two)
        WriteRanges(out, {tmin, two->GetCommonTemperature(), tmax});
    else
        WriteRanges(out, {tmin, tmax});
    out += "    - ";
    WriteNumbers(out, specie.GetCoefficients(), ChemkinPolynomial::kCoefficients);
    if (two) {
        out += "    - ";
        WriteNumbers(out, two->GetUpperCoefficients(), ChemkinPolynomial::kCoefficients);
    }
    WriteNote(out, specie.GetComment());
}

// The note as Cantera's converter writes it for these records: the comment, then the
// identification code in brackets.
std::string NasaNote(const CNASASpecie1& specie) {
    // The blanks that align the comment in its column say nothing.
    std::string comment = specie.GetLineComment();
    comment.erase(0, comment.find_first_not_of(' '));
    const std::string& code = specie.GetIdentification();
    if (code.empty()) return comment;
    return comment.empty() ? code : comment + " [" + code + "]";
}

void WriteNasaThermo(std::string& out, const CNASASpecie1& specie) {
    double tmin, tmax;
    specie.GetTemperatureRange(tmin, tmax);
    const auto* two = dynamic_cast<const CNASASpecie2*>(&specie);
    const auto* three = dynamic_cast<const CNASASpecie3*>(&specie);
    out += "    model: NASA9\n";
    if (three)
        WriteRanges(out, {tmin, specie.GetFirstUpperBound(), two->GetSecondUpperBound(), tmax});
    else if (two)
        WriteRanges(out, {tmin, specie.GetFirstUpperBound(), tmax});
    else
        WriteRanges(out, {tmin, tmax});
    WriteNasaSet(out, specie.GetCoefficients());
    if (two) WriteNasaSet(out, two->GetSecondCoefficients());
    if (three) WriteNasaSet(out, three->GetThirdCoefficients());
    WriteNote(out, NasaNote(specie));
}

}  // namespace

bool CanteraYamlWriter::Write(std::ostream& out, const std::vector<const CSpecie*>& species,
                              std::ostream* log, int* refused) {
    int notWritten = 0;
    // An empty list stays a list, so that the file still reads as a species file.
    out << (species.empty() ? "species: []\n" : "species:\n");
    std::string entry;
    for (const CSpecie* specie : species) {
        const auto* chemkin = dynamic_cast<const CChemkinSpecieLite*>(specie);
        const auto* nasa = dynamic_cast<const CNASASpecie1*>(specie);
        if (!chemkin && !nasa) {
            ++notWritten;
            if (log)
                *log << "Specie \"" << specie->GetName()
                     << "\" not written: its layout has no Cantera thermo model.\n";
            continue;
        }
        entry = "- name: " + Scalar(specie->GetName()) + "\n  composition: {";
        bool first = true;
        for (const auto& [element, count] : *specie->GetComposition()) {
            if (!first) entry += ", ";
            first = false;
            entry += Scalar(element->symbol) + ": " + std::to_string(count);
        }
        entry += "}\n  thermo:\n";
        if (chemkin)
            WriteChemkinThermo(entry, *chemkin);
        else
            WriteNasaThermo(entry, *nasa);
        out << entry;
    }
    if (refused) *refused = notWritten;
    return !out.fail();
}
