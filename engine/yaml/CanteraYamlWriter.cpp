#include "engine/yaml/CanteraYamlWriter.h"

#include <yaml-cpp/yaml.h>

#include <string>

#include "engine/yaml/YamlText.h"
#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"
#include "species/Specie.h"

namespace {

void WriteNumbers(YAML::Emitter& yaml, const double* values, int count) {
    yaml << YAML::Flow << YAML::BeginSeq;
    for (int i = 0; i < count; ++i) yaml << YamlText::FormatNumber(values[i]);
    yaml << YAML::EndSeq;
}

// NASA sets carry an eighth number between a7 and b1 that no formula reads; Cantera's nine
// coefficients leave it out.
void WriteNasaSet(YAML::Emitter& yaml, const double* set) {
    const double nine[9] = {set[0], set[1], set[2], set[3], set[4], set[5], set[6], set[8], set[9]};
    WriteNumbers(yaml, nine, 9);
}

void WriteRanges(YAML::Emitter& yaml, std::initializer_list<double> bounds) {
    yaml << YAML::Key << "temperature-ranges" << YAML::Value << YAML::Flow << YAML::BeginSeq;
    for (double t : bounds) yaml << YamlText::FormatNumber(t);
    yaml << YAML::EndSeq;
}

void WriteChemkinThermo(YAML::Emitter& yaml, const CChemkinSpecieLite& specie) {
    double tmin, tmax;
    specie.GetTemperatureRange(tmin, tmax);
    yaml << YAML::Key << "model" << YAML::Value << "NASA7";
    const auto* two = dynamic_cast<const CChemkinSpecie*>(&specie);
    if (two)
        WriteRanges(yaml, {tmin, two->GetCommonTemperature(), tmax});
    else
        WriteRanges(yaml, {tmin, tmax});
    yaml << YAML::Key << "data" << YAML::Value << YAML::BeginSeq;
    WriteNumbers(yaml, specie.GetCoefficients(), ChemkinPolynomial::kCoefficients);
    if (two) WriteNumbers(yaml, two->GetUpperCoefficients(), ChemkinPolynomial::kCoefficients);
    yaml << YAML::EndSeq;
    if (!specie.GetComment().empty())
        yaml << YAML::Key << "note" << YAML::Value << YamlText::FromLatin1(specie.GetComment());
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

void WriteNasaThermo(YAML::Emitter& yaml, const CNASASpecie1& specie) {
    double tmin, tmax;
    specie.GetTemperatureRange(tmin, tmax);
    const auto* two = dynamic_cast<const CNASASpecie2*>(&specie);
    const auto* three = dynamic_cast<const CNASASpecie3*>(&specie);
    yaml << YAML::Key << "model" << YAML::Value << "NASA9";
    if (three)
        WriteRanges(yaml, {tmin, specie.GetFirstUpperBound(), two->GetSecondUpperBound(), tmax});
    else if (two)
        WriteRanges(yaml, {tmin, specie.GetFirstUpperBound(), tmax});
    else
        WriteRanges(yaml, {tmin, tmax});
    yaml << YAML::Key << "data" << YAML::Value << YAML::BeginSeq;
    WriteNasaSet(yaml, specie.GetCoefficients());
    if (two) WriteNasaSet(yaml, two->GetSecondCoefficients());
    if (three) WriteNasaSet(yaml, three->GetThirdCoefficients());
    yaml << YAML::EndSeq;
    const std::string note = NasaNote(specie);
    if (!note.empty()) yaml << YAML::Key << "note" << YAML::Value << YamlText::FromLatin1(note);
}

}  // namespace

bool CanteraYamlWriter::Write(std::ostream& out, const std::vector<const CSpecie*>& species,
                              std::ostream* log, int* refused) {
    int notWritten = 0;
    YAML::Emitter yaml(out);
    yaml << YAML::BeginMap << YAML::Key << "species" << YAML::Value << YAML::BeginSeq;
    for (const CSpecie* specie : species) {
        const auto* chemkin = dynamic_cast<const CChemkinSpecieLite*>(specie);
        const auto* nasa = dynamic_cast<const CNASASpecie1*>(specie);
        if (!chemkin && !nasa) {
            ++notWritten;
            if (log)
                *log << "Species " << specie->GetName()
                     << " not written: its layout has no Cantera thermo model.\n";
            continue;
        }
        yaml << YAML::BeginMap;
        yaml << YAML::Key << "name" << YAML::Value << YamlText::FromLatin1(specie->GetName());
        yaml << YAML::Key << "composition" << YAML::Value << YAML::Flow << YAML::BeginMap;
        for (const auto& [element, count] : *specie->GetComposition())
            yaml << YAML::Key << element->symbol << YAML::Value << count;
        yaml << YAML::EndMap;
        yaml << YAML::Key << "thermo" << YAML::Value << YAML::BeginMap;
        if (chemkin) {
            WriteChemkinThermo(yaml, *chemkin);
        } else {
            WriteNasaThermo(yaml, *nasa);
        }
        yaml << YAML::EndMap << YAML::EndMap;
    }
    // An empty list stays a list, so that the file still reads as a species file.
    yaml << YAML::EndSeq << YAML::EndMap;
    out << '\n';
    if (refused) *refused = notWritten;
    if (log && notWritten > 0)
        *log << notWritten << " species not written: their layouts have no Cantera thermo model.\n";
    return yaml.good() && !out.fail();
}
