/*
 * Turns the text of a Cantera YAML file into species records. Read tries the text section by
 * section, falls back to one pass over the whole of it, and makes another pass for the species
 * alone when the phases came too late in the first. In a pass, ReadTop walks the top-level mapping
 * and hands the phases to CanteraPhases and the species lists to ReadList, which builds a record
 * from each entry it can. The phases decide which sections count as species lists and help to set
 * an entry's phase, so they have to be known first.
 */
#include "engine/yaml/CanteraYamlReader.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "engine/DatabaseCodes.h"
#include "engine/EngineCodes.h"
#include "engine/Latin1Text.h"
#include "engine/yaml/CanteraPhases.h"
#include "engine/yaml/CanteraSpeciesEntry.h"
#include "engine/yaml/YamlEventStream.h"
#include "engine/yaml/YamlSections.h"
#include "species/GenericFactory.h"
#include "species/Specie.h"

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

// One reading of a file: its phases, then its species lists. The log is held back until the
// reading is known to stand, since a reading of the file's parts may be dropped for one of the
// whole file.
class Reading {
public:
    enum Part { PHASES, SPECIES, BOTH };

    Reading(std::vector<CanteraYamlReader::Item>& out, bool logged)
        : m_out(out), m_logged(logged) {}

    void Reset() {
        ResetSpecies();
        m_phases = CanteraPhases();
        m_phasesLate = false;
    }

    // Keeps m_phases, so that a second pass over the same text can use the phases the first one
    // found.
    void ResetSpecies() {
        m_out.clear();
        m_log.clear();
        m_skipped = 0;
        m_sawList = false;
    }

    // The top level of @p events: the phases, the species lists, or both in one pass. False on
    // a parse error.
    bool ReadTop(YamlEventStream& events, Part part) {
        // Empty text gives no event but is no failure: the result is true with no list seen, and
        // Read answers kNoSpeciesList.
        if (!events.Next()) return !events.Failed();
        if (events.GetKind() != YamlEventStream::MAPPING_START) {
            if (!events.SkipNode()) return false;
        } else {
            bool before = false;
            for (;;) {
                if (!events.Next()) return false;
                if (events.GetKind() == YamlEventStream::MAPPING_END) break;
                // A key that is itself a list or mapping leaves this empty; the SkipNode below
                // then steps over the whole of it before Next reaches the value.
                std::string key;
                if (events.GetKind() == YamlEventStream::SCALAR) key = events.Scalar();
                if (!events.SkipNode() || !events.Next()) return false;
                bool read = true;
                if (part != SPECIES && key == "phases") {
                    read = m_phases.Read(events);
                    // A species list passed before this point may have been stepped over as an
                    // unknown key. With the order units, phases, species the flag stays false;
                    // with species, phases it becomes true.
                    m_phasesLate = m_phasesLate || before;
                } else if (part != PHASES && IsSpeciesSection(key)) {
                    read = ReadList(key, events);
                } else {
                    read = events.SkipNode();
                }
                if (!read) return false;
                before = before || !IsHeaderKey(key);
            }
        }
        // Goes one event past the top-level node to bring out a parse error right behind it. Next
        // is false at the normal end too, so only Failed decides.
        events.Next();
        return !events.Failed();
    }

    // True when a pass over both met the phases after an entry that may have been a species
    // list they name: the species must be read again.
    bool PhasesLate() const { return m_phasesLate; }

    // The phases first, wherever they stand, then the species lists in file order.
    bool ReadSections(const std::vector<YamlSections::Section>& sections) {
        // A section gets a stream of its own, so an alias to an anchor in another section fails
        // here, and Read then turns to the whole text, where the anchor can be found.
        for (const auto& section : sections) {
            if (section.key != "phases") continue;
            YamlEventStream events(section.text);
            if (!ReadTop(events, PHASES)) return false;
        }
        for (const auto& section : sections) {
            if (!IsSpeciesSection(section.key)) continue;
            YamlEventStream events(section.text);
            if (!ReadTop(events, SPECIES)) return false;
        }
        return true;
    }

    bool SawList() const { return m_sawList; }
    int Skipped() const { return m_skipped; }
    const std::string& Log() const { return m_log; }

private:
    // The keys Cantera's converters write before the phases, which hold no species.
    static bool IsHeaderKey(std::string_view key) {
        static constexpr std::string_view kKeys[] = {"description",     "generator", "input-files",
                                                     "cantera-version", "date",      "git-commit",
                                                     "units",           "phases"};
        return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
    }

    bool IsSpeciesSection(std::string_view key) const {
        const auto& sections = m_phases.Sections();
        return std::find(sections.begin(), sections.end(), key) != sections.end();
    }

    // Reads from the first event of the section's value to its last. An entry that parses but
    // gives no record is counted and passed over; only a parse error ends the list early.
    bool ReadList(const std::string& section, YamlEventStream& events) {
        // A value that is no list leaves m_sawList unset, while an empty list sets it: a file
        // whose one list is empty reads with code 0 and no records.
        if (events.GetKind() != YamlEventStream::SEQUENCE_START) return events.SkipNode();
        m_sawList = true;
        for (int index = 1;; ++index) {
            if (!events.Next()) return false;
            if (events.GetKind() == YamlEventStream::SEQUENCE_END) return true;
            if (!m_entry.Read(events)) return false;
            int phase = -1;
            if (!m_entry.PhaseWord().empty())
                phase = CanteraPhases::PhaseOfKeyWord(m_entry.PhaseWord());
            // A phase key wins; without one, or with a word that yields a negative code, the
            // section and the name decide.
            if (phase < 0) phase = m_phases.PhaseOf(section, m_entry.FileName());
            std::unique_ptr<CSpecie> specie = m_entry.Build(phase);
            if (specie) {
                if (m_logged)
                    m_log.append("\tSpecie name: \"").append(specie->GetName()).append("\"\n");
                // WholeNote belongs to the entry just built and has to be taken before m_entry
                // reads the next one.
                m_out.push_back({std::move(specie), m_entry.WholeNote()});
                continue;
            }
            ++m_skipped;
            if (!m_logged) continue;
            if (m_entry.FileName().empty())
                m_log.append("Entry ")
                    .append(std::to_string(index))
                    .append(section == CanteraPhases::kSpeciesSection
                                ? " of the species list"
                                : " of the list \"" + Latin1Text::FromUtf8(section) + '"');
            else
                m_log.append("Species \"").append(Latin1Text::FromUtf8(m_entry.FileName())) += '"';
            m_log.append(" skipped: ").append(m_entry.Problem()).append(".\n");
        }
    }

    std::vector<CanteraYamlReader::Item>& m_out;
    CanteraPhases m_phases;
    CanteraSpeciesEntry m_entry;
    bool m_logged;
    bool m_phasesLate = false;
    std::string m_log;
    int m_skipped = 0;
    bool m_sawList = false;
};

bool StartsLineWithKey(std::string_view data, std::string_view key) {
    for (std::size_t line = 0; line < data.size();) {
        // Only the first column counts, so an indented key is no match. The key brings its colon,
        // and a blank, a line end, a # or the end of the text has to follow: species:x is no
        // match.
        if (data.compare(line, key.size(), key) == 0) {
            const std::size_t after = line + key.size();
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

}  // namespace

bool CanteraYamlReader::Recognises(std::string_view data) {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        data.remove_prefix(kByteOrderMark.size());
    return StartsLineWithKey(data, "species:") || StartsLineWithKey(data, "phases:");
}

int CanteraYamlReader::Read(std::string_view data, std::vector<Item>& species, std::ostream* log,
                            std::string* detail) {
    RegisterCodes();
    species.clear();
    try {
        Reading reading(species, log != nullptr);
        // Parsed part by part when the layout allows: the parts not needed are never parsed.
        std::vector<YamlSections::Section> sections;
        // A failure in a section is not reported from here: its line numbers would count from the
        // section's start, whereas the pass over the whole text gives the file's own.
        bool done = YamlSections::Split(data, sections) && reading.ReadSections(sections);
        std::string error;
        if (!done) {
            reading.Reset();
            YamlEventStream events(data);
            if (!reading.ReadTop(events, Reading::BOTH)) error = events.Error();
        }
        if (error.empty() && !done && reading.PhasesLate()) {
            reading.ResetSpecies();
            YamlEventStream events(data);
            if (!reading.ReadTop(events, Reading::SPECIES)) error = events.Error();
        }
        if (!error.empty()) {
            species.clear();
            if (detail) *detail = error;
            if (log) *log << CGenericFactory::GetErrorText(kParseError) << ": " << error << '\n';
            return kParseError;
        }
        if (!reading.SawList()) {
            species.clear();
            if (detail) *detail = "the top level is not a mapping with a species list";
            return CGenericFactory::ReportError(kNoSpeciesList, log);
        }
        if (log) *log << reading.Log();
        if (reading.Skipped() == 0) return 0;
        if (log) *log << reading.Skipped() << " species skipped.\n";
        // Returned even when every entry was skipped and species is empty.
        return ERR_WARNING;
    } catch (const std::bad_alloc&) {
        // The event stream throws this too when libyaml runs out of memory.
        species.clear();
        return CGenericFactory::ReportError(DB_MEMORY_FAULT, log);
    }
}
