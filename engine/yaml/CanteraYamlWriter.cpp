#include "engine/yaml/CanteraYamlWriter.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/Latin1Text.h"
#include "engine/yaml/CanteraPhases.h"
#include "engine/yaml/YamlText.h"
#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"
#include "species/Specie.h"
#include "species/SpeciePhase.h"

// The layout is the fixed one of Cantera's files, written as text: an emitter that checks every
// plain scalar costs microseconds apiece, seconds for a file of 20,000 species with seventeen
// numbers each.

namespace {

// Lines of the gas phase's species list stop short of this column.
constexpr std::size_t kListWidth = 96;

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
// quoted. In a flow list a comma would end the text: there it is quoted too.
std::string Scalar(const std::string& latin1, bool inFlow = false) {
    bool plain = !latin1.empty() &&
                 (std::isalpha(static_cast<unsigned char>(latin1[0])) || latin1[0] == '(') &&
                 latin1.back() != ' ' && !IsYamlWord(latin1);
    const char* signs = inFlow ? "()+-_.*/ " : "()+-_.*/ ,";
    // strchr finds the terminating zero too: a zero byte is no plain character.
    for (char c : latin1)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                          (c != '\0' && std::strchr(signs, c) != nullptr));
    return plain ? latin1 : YamlText::DoubleQuoted(Latin1Text::ToUtf8(latin1));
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
}

bool HasThermoModel(const CSpecie& specie) {
    return dynamic_cast<const CChemkinSpecieLite*>(&specie) ||
           dynamic_cast<const CNASASpecie1*>(&specie);
}

// One ideal-gas phase of the gas species, so that Cantera's Solution opens the file; none when
// there is no gas, since a phase of no species is of no use.
void WritePhases(std::ostream& out, const std::vector<const CanteraYamlWriter::Item*>& written) {
    std::set<const Element*, ElementLess> elements;
    std::vector<const CSpecie*> gas;
    for (const CanteraYamlWriter::Item* item : written) {
        if (CanteraPhases::PhaseKeyWord(item->species->GetPhase())) continue;
        gas.push_back(item->species);
        for (const auto& [element, count] : *item->species->GetComposition())
            elements.insert(element);
    }
    if (gas.empty()) return;
    std::string text = "phases:\n- name: gas\n  thermo: ideal-gas\n  elements: [";
    bool first = true;
    for (const Element* element : elements) {
        if (!first) text += ", ";
        first = false;
        text += Scalar(element->symbol, true);
    }
    text += "]\n  species: [";
    std::size_t column = text.size() - text.rfind('\n') - 1;
    for (std::size_t i = 0; i < gas.size(); ++i) {
        const std::string name = Scalar(gas[i]->GetName(), true);
        if (i > 0) {
            text += ',';
            if (column + name.size() + 3 > kListWidth) {
                text += "\n   ";
                column = 3;
            }
            text += ' ';
            ++column;
        }
        text += name;
        column += name.size() + 1;
    }
    text += "]\n";
    out << text;
}

}  // namespace

std::string CanteraYamlWriter::NoteOf(const CSpecie& specie) {
    const auto* nasa = dynamic_cast<const CNASASpecie1*>(&specie);
    if (!nasa) return specie.GetComment();
    // The blanks that align the comment in its column say nothing.
    std::string comment = nasa->GetLineComment();
    comment.erase(0, comment.find_first_not_of(' '));
    const std::string& code = nasa->GetIdentification();
    if (code.empty()) return comment;
    return comment.empty() ? code : comment + " [" + code + "]";
}

bool CanteraYamlWriter::Write(std::ostream& out, const std::vector<const CSpecie*>& species,
                              std::ostream* log, int* refused) {
    std::vector<Item> items;
    items.reserve(species.size());
    for (const CSpecie* specie : species) items.push_back({specie, nullptr});
    return Write(out, items, log, refused);
}

bool CanteraYamlWriter::Write(std::ostream& out, const std::vector<Item>& species,
                              std::ostream* log, int* refused) {
    int notWritten = 0;
    std::vector<const Item*> written;
    written.reserve(species.size());
    std::unordered_set<std::string> names;
    for (const Item& item : species) {
        const std::string& name = item.species->GetName();
        const char* why = !HasThermoModel(*item.species) ? "its layout has no Cantera thermo model"
                          : !names.insert(name).second
                              ? "a species of that name is written before it"
                              : nullptr;
        if (!why) {
            written.push_back(&item);
            continue;
        }
        ++notWritten;
        if (log) *log << "Specie \"" << name << "\" not written: " << why << ".\n";
    }
    if (refused) *refused = notWritten;

    WritePhases(out, written);
    // An empty list stays a list, so that the file still reads as a species file.
    out << (written.empty() ? "species: []\n" : "species:\n");
    std::string entry;
    for (const Item* item : written) {
        const CSpecie& specie = *item->species;
        entry = "- name: " + Scalar(specie.GetName()) + "\n  composition: {";
        bool first = true;
        for (const auto& [element, count] : *specie.GetComposition()) {
            if (!first) entry += ", ";
            first = false;
            entry += Scalar(element->symbol) + ": " + std::to_string(count);
        }
        entry += "}\n";
        if (const char* word = CanteraPhases::PhaseKeyWord(specie.GetPhase()))
            entry.append("  ").append(CanteraPhases::kPhaseKey).append(": ").append(word) += '\n';
        entry += "  thermo:\n";
        if (const auto* chemkin = dynamic_cast<const CChemkinSpecieLite*>(&specie))
            WriteChemkinThermo(entry, *chemkin);
        else
            WriteNasaThermo(entry, dynamic_cast<const CNASASpecie1&>(specie));
        WriteNote(entry, item->note && !item->note->empty() ? *item->note : NoteOf(specie));
        out << entry;
    }
    return !out.fail();
}
