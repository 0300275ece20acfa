#include "engine/yaml/CanteraYamlWriter.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/Latin1Text.h"
#include "engine/yaml/CanteraPhases.h"
#include "engine/yaml/YamlText.h"
#include "species/NASASpecie1.h"
#include "species/PolynomialRecord.h"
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

void WriteThermo(std::string& out, const IPolynomialRecord::Polynomials& polynomials) {
    out += polynomials.model == IPolynomialRecord::Model::Nasa7 ? "    model: NASA7\n"
                                                                : "    model: NASA9\n";
    out += "    temperature-ranges: ";
    WriteNumbers(out, polynomials.bounds.data(), static_cast<int>(polynomials.bounds.size()));
    out += "    data:\n";
    for (const std::vector<double>& set : polynomials.sets) {
        out += "    - ";
        WriteNumbers(out, set.data(), static_cast<int>(set.size()));
    }
}

void WriteNote(std::string& out, const std::string& note) {
    if (!note.empty()) out += "    note: " + Scalar(note) + '\n';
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
        const char* why = !dynamic_cast<const IPolynomialRecord*>(item.species)
                              ? "its layout has no Cantera thermo model"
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
        WriteThermo(entry, dynamic_cast<const IPolynomialRecord&>(specie).GetPolynomials());
        WriteNote(entry, item->note && !item->note->empty() ? *item->note : NoteOf(specie));
        out << entry;
    }
    return !out.fail();
}
