#include "engine/yaml/CanteraYamlReader.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <limits>
#include <mutex>

#include "engine/EngineCodes.h"
#include "engine/Latin1Text.h"
#include "engine/yaml/YamlText.h"
#include "species/ChemkinBlockReader.h"
#include "species/ChemkinSpecie.h"
#include "species/ElementTable.h"
#include "species/NASASpecie3.h"
#include "species/NasaBlockReader.h"

namespace {

void RegisterCodes() {
    static std::once_flag once;
    std::call_once(once, [] {
        CGenericFactory::RegisterError(CanteraYamlReader::kParseError,
                                       "CSpeciesDBEx: The YAML text does not parse");
        CGenericFactory::RegisterError(CanteraYamlReader::kNoSpeciesList,
                                       "CSpeciesDBEx: The YAML text holds no species list");
    });
}

// More entries than the element table has are no formula.
constexpr std::size_t kMaxElements = 128;

// Why an entry cannot be read; empty while it can.
struct Entry {
    std::string name;
    std::string problem;

    bool Fail(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }
};

bool ReadNumber(const YAML::Node& node, double& value) {
    return node.IsScalar() && YamlText::ParseNumber(node.Scalar(), value);
}

bool ReadNumbers(const YAML::Node& node, std::size_t count, double* values, Entry& entry,
                 const char* what) {
    if (!node.IsSequence() || node.size() != count)
        return entry.Fail(std::string(what) + " must be a list of " + std::to_string(count) +
                          " numbers");
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadNumber(node[i], values[i]))
            return entry.Fail(std::string(what) + " holds something that is not a number");
    return true;
}

bool ReadComposition(const YAML::Node& node, Composition& composition, int& charge, Entry& entry) {
    if (!node.IsMap() || node.size() == 0) return entry.Fail("no composition");
    if (node.size() > kMaxElements) return entry.Fail("too many elements in the composition");
    for (const auto& item : node) {
        const std::string symbol = item.first.IsScalar() ? item.first.Scalar() : std::string();
        const Element* element = FindElement(symbol);
        if (!element) return entry.Fail("unknown element \"" + symbol + "\" in the composition");
        double count = 0;
        if (!ReadNumber(item.second, count) || count != std::floor(count) ||
            std::fabs(count) > std::numeric_limits<int>::max())
            return entry.Fail("the count of " + symbol + " is not a whole number");
        if (count == 0) continue;
        // As in the text layouts, an element named twice keeps its first count.
        if (composition.emplace(element, static_cast<int>(count)).second && element->symbol == "E")
            charge = static_cast<int>(count);
    }
    if (composition.empty()) return entry.Fail("no composition");
    return true;
}

// The note's first line, cut to the room the record's text layout has after the name.
std::string NoteText(const YAML::Node& thermo, const YAML::Node& species, std::size_t room) {
    // Nodes are handles: assigning one to another would write into the file's tree.
    const YAML::Node inThermo = thermo["note"];
    const YAML::Node note = inThermo && inThermo.IsScalar() ? inThermo : species["note"];
    if (!note || !note.IsScalar()) return std::string();
    std::string text = Latin1Text::FromUtf8(note.Scalar());
    text = text.substr(0, text.find_first_of("\r\n"));
    return text.substr(0, room);
}

std::size_t Room(std::size_t lineRoom, const std::string& name) {
    return name.size() < lineRoom ? lineRoom - name.size() : 0;
}

CSpecie* ReadNasa7(const YAML::Node& thermo, const YAML::Node& species, Entry& entry,
                   ParsedChemkinBlock& fields) {
    const YAML::Node data = thermo["data"];
    if (!data || !data.IsSequence() || data.size() < 1 || data.size() > 2) {
        entry.Fail("NASA7 data must hold one or two coefficient lists");
        return nullptr;
    }
    const std::size_t intervals = data.size();
    double bounds[3];
    if (!ReadNumbers(thermo["temperature-ranges"], intervals + 1, bounds, entry,
                     "temperature-ranges") ||
        !ReadNumbers(data[0], 7, fields.lower, entry, "NASA7 data") ||
        (intervals == 2 && !ReadNumbers(data[1], 7, fields.upper, entry, "NASA7 data")))
        return nullptr;
    fields.tlow = bounds[0];
    fields.thigh = bounds[intervals];
    // With one range the common temperature stands at Thigh, as the text writer puts it.
    fields.tcommon = bounds[1];
    // A name and a comment of up to six characters fit the columns before the element fields;
    // a longer comment shares 23 columns with the name.
    fields.comment = NoteText(thermo, species, std::max<std::size_t>(6, Room(23, fields.name)));
    if (intervals == 2) return CChemkinSpecie::FromFields(fields);
    return CChemkinSpecieLite::FromFields(fields);
}

CSpecie* ReadNasa9(const YAML::Node& thermo, const YAML::Node& species, Entry& entry,
                   ParsedNasaBlock& fields) {
    const YAML::Node data = thermo["data"];
    if (!data || !data.IsSequence() || data.size() < 1) {
        entry.Fail("NASA9 data must hold coefficient lists");
        return nullptr;
    }
    const std::size_t intervals = data.size();
    if (intervals > static_cast<std::size_t>(kMaxNasaIntervals)) {
        entry.Fail("NASA9 thermo with " + std::to_string(intervals) +
                   " temperature ranges; records hold at most " +
                   std::to_string(kMaxNasaIntervals));
        return nullptr;
    }
    double bounds[kMaxNasaIntervals + 1];
    if (!ReadNumbers(thermo["temperature-ranges"], intervals + 1, bounds, entry,
                     "temperature-ranges"))
        return nullptr;
    fields.tmin = bounds[0];
    for (std::size_t k = 0; k < intervals; ++k) {
        double nine[9];
        if (!ReadNumbers(data[k], 9, nine, entry, "NASA9 data")) return nullptr;
        NasaIntervalFields& interval = fields.intervals[k];
        interval.tmax = bounds[k + 1];
        // The eighth number of a set has no place in the nine coefficients; it stays 0.
        for (int i = 0; i < 7; ++i) interval.set[i] = nine[i];
        interval.set[8] = nine[7];
        interval.set[9] = nine[8];
    }
    // "comment [code]" is how converters write the comment and the identification code.
    std::string note = NoteText(thermo, species, std::string::npos);
    const std::size_t open = note.rfind(" [");
    if (!note.empty() && note.back() == ']' && open != std::string::npos) {
        fields.identification = note.substr(open + 2, note.size() - open - 3).substr(0, 6);
        note.erase(open);
    }
    fields.comment = note.substr(0, Room(79, fields.name));
    if (intervals == 1) return CNASASpecie1::FromFields(fields);
    if (intervals == 2) return CNASASpecie2::FromFields(fields);
    return CNASASpecie3::FromFields(fields);
}

// One entry of the species list; null with the reason in entry.problem when it is skipped.
CSpecie* ReadSpecies(const YAML::Node& node, Entry& entry) {
    if (!node.IsMap()) {
        entry.Fail("the entry is not a mapping");
        return nullptr;
    }
    const YAML::Node name = node["name"];
    if (!name || !name.IsScalar() || name.Scalar().empty()) {
        entry.Fail("the entry has no name");
        return nullptr;
    }
    entry.name = Latin1Text::FromUtf8(name.Scalar());
    const YAML::Node thermo = node["thermo"];
    if (!thermo || !thermo.IsMap()) {
        entry.Fail("no thermo");
        return nullptr;
    }
    const YAML::Node modelNode = thermo["model"];
    const std::string model =
        modelNode && modelNode.IsScalar() ? modelNode.Scalar() : std::string("(none)");
    if (model != "NASA7" && model != "NASA9") {
        entry.Fail("thermo model \"" + Latin1Text::FromUtf8(model) + "\" is not read");
        return nullptr;
    }
    Composition composition;
    int charge = 0;
    if (!ReadComposition(node["composition"], composition, charge, entry)) return nullptr;
    if (model == "NASA7") {
        ParsedChemkinBlock fields;
        fields.name = entry.name;
        fields.phase = PHASE_GAS;
        fields.charge = charge;
        fields.composition = std::move(composition);
        return ReadNasa7(thermo, node, entry, fields);
    }
    ParsedNasaBlock fields;
    fields.name = entry.name;
    fields.phase = PHASE_GAS;
    fields.charge = charge;
    fields.composition = std::move(composition);
    return ReadNasa9(thermo, node, entry, fields);
}

std::string Position(const YAML::Mark& mark) {
    if (mark.is_null()) return std::string();
    return "line " + std::to_string(mark.line + 1) + ", column " + std::to_string(mark.column + 1) +
           ": ";
}

}  // namespace

bool CanteraYamlReader::Recognises(std::string_view data) {
    static constexpr std::string_view kKey = "species:";
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        data.remove_prefix(kByteOrderMark.size());
    for (std::size_t line = 0; line < data.size();) {
        if (data.compare(line, kKey.size(), kKey) == 0) {
            const std::size_t after = line + kKey.size();
            if (after == data.size() || data[after] == ' ' || data[after] == '\t' ||
                data[after] == '\r' || data[after] == '\n' || data[after] == '#')
                return true;
        }
        const std::size_t end = data.find('\n', line);
        if (end == std::string_view::npos) break;
        line = end + 1;
    }
    return false;
}

int CanteraYamlReader::Read(std::string_view data, std::vector<std::unique_ptr<CSpecie>>& species,
                            std::ostream* log, std::string* detail) {
    RegisterCodes();
    species.clear();
    YAML::Node root;
    try {
        root = YAML::Load(std::string(data));
    } catch (const YAML::Exception& error) {
        const std::string text = Position(error.mark) + error.msg;
        if (detail) *detail = text;
        if (log) *log << CGenericFactory::GetErrorText(kParseError) << ": " << text << '\n';
        return kParseError;
    } catch (const std::exception& error) {
        if (detail) *detail = error.what();
        if (log) *log << CGenericFactory::GetErrorText(kParseError) << ": " << error.what() << '\n';
        return kParseError;
    }
    const YAML::Node list = root.IsMap() ? root["species"] : YAML::Node();
    if (!list || !list.IsSequence()) {
        if (detail) *detail = "the top level is not a mapping with a species list";
        return CGenericFactory::ReportError(kNoSpeciesList, log);
    }
    int skipped = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry entry;
        std::unique_ptr<CSpecie> specie;
        try {
            specie.reset(ReadSpecies(list[i], entry));
        } catch (const std::exception& error) {
            entry.Fail(error.what());
        }
        if (specie) {
            if (log) *log << "\tSpecie name: \"" << specie->GetName() << "\"\n";
            species.push_back(std::move(specie));
            continue;
        }
        ++skipped;
        if (log) {
            if (entry.name.empty())
                *log << "Entry " << i + 1 << " of the species list";
            else
                *log << "Species \"" << entry.name << '"';
            *log << " skipped: " << entry.problem << ".\n";
        }
    }
    if (skipped == 0) return 0;
    if (log) *log << skipped << " species skipped.\n";
    return ERR_WARNING;
}
