/*
 * Records which species each phase of a YAML file takes and later answers which phase code a
 * species gets. Read gives each phase mapping an index into m_models; species listed by name go to
 * m_named and claims on a whole section to m_all, both holding that index instead of a code,
 * because a phase's model may follow its species. PhaseOf is meant for after Read: it tries the
 * named species, then the whole-section claims, then the species' own name. In both tables the
 * first phase to claim something keeps it.
 */
#include "engine/yaml/CanteraPhases.h"

#include <algorithm>
#include <utility>

#include "engine/yaml/YamlEventStream.h"
#include "species/PhaseSuffix.h"
#include "species/SpeciePhase.h"

namespace {

// Cantera's phase models by what their species are. Models of real fluids (pure-fluid) may be
// either state and say nothing; their species fall back on their names.
struct ModelPhase {
    std::string_view model;
    int phase;
};
constexpr ModelPhase kModels[] = {
    {"ideal-gas", PHASE_GAS},
    {"plasma", PHASE_GAS},
    {"Peng-Robinson", PHASE_GAS},
    {"Redlich-Kwong", PHASE_GAS},
    {"ideal-surface", PHASE_SURFACE},
    {"coverage-dependent-surface", PHASE_SURFACE},
    {"edge", PHASE_SURFACE},
    {"liquid-water-IAPWS95", PHASE_LIQUID},
    {"Debye-Huckel", PHASE_LIQUID},
    {"HMW-electrolyte", PHASE_LIQUID},
    {"ideal-molal-solution", PHASE_LIQUID},
    {"ions-from-neutral-molecule", PHASE_LIQUID},
    {"lattice", PHASE_SOLID},
    {"compound-lattice", PHASE_SOLID},
    {"Maskell-solid-solution", PHASE_SOLID},
    {"fixed-stoichiometry", PHASE_CONDENSED},
    {"ideal-condensed", PHASE_CONDENSED},
    {"binary-solution-tabulated", PHASE_CONDENSED},
    {"Margules", PHASE_CONDENSED},
    {"Redlich-Kister", PHASE_CONDENSED},
    {"ideal-solution-VPSS", PHASE_CONDENSED},
    {"electron-cloud", PHASE_CONDENSED},
    {"metal", PHASE_CONDENSED},
};

struct KeyWord {
    int phase;
    const char* word;
};
constexpr KeyWord kKeyWords[] = {{PHASE_LIQUID, "liquid"},
                                 {PHASE_SOLID, "solid"},
                                 {PHASE_CONDENSED, "condensed"},
                                 {PHASE_SURFACE, "surface"}};

}  // namespace

// The comparison is exact, case included. The -1 for a model outside the table passes through
// Resolve unchanged, and PhaseOf takes it as no answer.
int CanteraPhases::PhaseOfModel(std::string_view model) {
    for (const ModelPhase& entry : kModels)
        if (entry.model == model) return entry.phase;
    return -1;
}

const char* CanteraPhases::PhaseKeyWord(int phase) {
    // The table has no row for gas, so a gas gets null and needs no key in the file.
    for (const KeyWord& entry : kKeyWords)
        if (entry.phase == phase) return entry.word;
    return nullptr;
}

int CanteraPhases::PhaseOfKeyWord(std::string_view word) {
    // Accepted on reading although PhaseKeyWord never gives this word.
    if (word == "gas") return PHASE_GAS;
    for (const KeyWord& entry : kKeyWords)
        if (word == entry.word) return entry.phase;
    return -1;
}

bool CanteraPhases::Read(YamlEventStream& events) {
    if (events.GetKind() != YamlEventStream::SEQUENCE_START) return events.SkipNode();
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::SEQUENCE_END) return true;
        if (events.GetKind() != YamlEventStream::MAPPING_START) {
            if (!events.SkipNode()) return false;
            continue;
        }
        // The current size is the index the new phase will have, because ReadPhase appends its
        // model first.
        if (!ReadPhase(events, static_cast<int>(m_models.size()))) return false;
    }
}

// The keys of a phase may come in any order: its species are taken once its model is known.
bool CanteraPhases::ReadPhase(YamlEventStream& events, int index) {
    // The -1 stays when the phase has no thermo key, so its species are judged by other claims or
    // by their names.
    m_models.push_back(-1);
    bool listed = false;
    for (;;) {
        if (!events.Next()) return false;
        if (events.GetKind() == YamlEventStream::MAPPING_END) break;
        // The key is compared before the stream moves on, since its text does not outlive the
        // event.
        const bool isThermo =
            events.GetKind() == YamlEventStream::SCALAR && events.Scalar() == "thermo";
        const bool isSpecies =
            events.GetKind() == YamlEventStream::SCALAR && events.Scalar() == kSpeciesSection;
        // SkipNode finishes the key, even one that is itself a list or mapping, and Next brings
        // the stream to the first event of the value.
        if (!events.SkipNode() || !events.Next()) return false;
        if (isThermo && events.GetKind() == YamlEventStream::SCALAR) {
            m_models[index] = PhaseOfModel(events.Scalar());
        } else if (isSpecies) {
            // Set even when the value names nothing: an empty list takes no species, whereas a
            // missing key takes the whole section.
            listed = true;
            if (!ReadSpeciesList(events, index)) return false;
        } else if (!events.SkipNode()) {
            return false;
        }
    }
    // A phase that names no species takes all of the file's species list.
    if (!listed) TakeAll(kSpeciesSection, index);
    return true;
}

bool CanteraPhases::ReadSpeciesList(YamlEventStream& events, int index) {
    if (events.GetKind() == YamlEventStream::SCALAR) {
        // Any other single word takes no species at all.
        if (events.Scalar() == "all") TakeAll(kSpeciesSection, index);
        return true;
    }
    if (events.GetKind() != YamlEventStream::SEQUENCE_START) return events.SkipNode();
    for (;;) {
        if (!events.Next()) return false;
        switch (events.GetKind()) {
            case YamlEventStream::SEQUENCE_END:
                return true;
            case YamlEventStream::SCALAR:
                Take(kSpeciesSection, events.Scalar(), index);
                break;
            case YamlEventStream::MAPPING_START:
                // {section: all} or {section: [names]}; a section of another file
                // ("gri30.yaml/species") is not this file's.
                for (;;) {
                    if (!events.Next()) return false;
                    if (events.GetKind() == YamlEventStream::MAPPING_END) break;
                    // A copy, because the key's text is gone once the stream reaches the value. It
                    // stays empty for a key that is no scalar or that contains a slash, and the
                    // value is then stepped over.
                    std::string section;
                    if (events.GetKind() == YamlEventStream::SCALAR &&
                        events.Scalar().find('/') == std::string_view::npos)
                        section = events.Scalar();
                    if (!events.SkipNode() || !events.Next()) return false;
                    if (section.empty()) {
                        if (!events.SkipNode()) return false;
                        continue;
                    }
                    // Each section is listed once, however many phases use it, and is listed even
                    // if the value turns out to take nothing. "species" is there from the start.
                    if (std::find(m_sections.begin(), m_sections.end(), section) ==
                        m_sections.end())
                        m_sections.push_back(section);
                    // A scalar is a single event, so the loop's next call to Next already moves
                    // past it.
                    if (events.GetKind() == YamlEventStream::SCALAR) {
                        if (events.Scalar() == "all") TakeAll(section, index);
                        continue;
                    }
                    if (events.GetKind() != YamlEventStream::SEQUENCE_START) {
                        if (!events.SkipNode()) return false;
                        continue;
                    }
                    for (;;) {
                        if (!events.Next()) return false;
                        if (events.GetKind() == YamlEventStream::SEQUENCE_END) break;
                        if (events.GetKind() == YamlEventStream::SCALAR)
                            Take(section, events.Scalar(), index);
                        else if (!events.SkipNode())
                            return false;
                    }
                }
                break;
            default:
                if (!events.SkipNode()) return false;
        }
    }
}

void CanteraPhases::Take(std::string_view section, std::string_view name, int index) {
    // emplace leaves an existing name alone: a species listed by phases 0 and 2 stays with phase
    // 0.
    for (auto& [taken, names] : m_named)
        if (taken == section) {
            names.emplace(std::string(name), index);
            return;
        }
    m_named.emplace_back(std::string(section), std::unordered_map<std::string, int>());
    m_named.back().second.emplace(std::string(name), index);
}

void CanteraPhases::TakeAll(std::string_view section, int index) {
    // A later phase that also takes the whole section changes nothing.
    for (const auto& [taken, phase] : m_all)
        if (taken == section) return;
    m_all.emplace_back(std::string(section), index);
}

int CanteraPhases::Resolve(int index, const std::string& name) const {
    const int model = m_models[static_cast<std::size_t>(index)];
    // Only the general condensed code is refined by the name. A name that points to a gas or a
    // surface cannot override the model, and the result stays PHASE_CONDENSED.
    if (model != PHASE_CONDENSED) return model;
    const int named = PhaseFromName(name);
    return named == PHASE_LIQUID || named == PHASE_SOLID ? named : PHASE_CONDENSED;
}

int CanteraPhases::PhaseOf(std::string_view section, const std::string& name) const {
    // Take keeps one table per section, so at most one of them matches here.
    int phase = -1;
    for (const auto& [taken, names] : m_named) {
        if (taken != section) continue;
        const auto found = names.find(name);
        if (found != names.end()) phase = Resolve(found->second, name);
    }
    // Also reached when a phase names the species but its model is unknown: a phase that takes the
    // whole section then decides, if its own model is known.
    if (phase < 0)
        for (const auto& [taken, index] : m_all)
            if (taken == section) phase = Resolve(index, name);
    if (phase >= 0) return phase;
    // The last resort when no claim gave a code. A name that says nothing either makes the species
    // a gas.
    const int named = PhaseFromName(name);
    return named >= 0 ? named : PHASE_GAS;
}
