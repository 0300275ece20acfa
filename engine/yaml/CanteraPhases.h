#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class YamlEventStream;

/// @brief The phases section of a Cantera YAML file: which species each phase takes, and what
/// kind of matter the phase's thermodynamic model describes.
///
/// A species takes the phase code (SpeciePhase) of the first phase that names it, a phase that
/// names it in a list before one that takes all species of a section. An ideal gas (and the
/// other gas models) gives PHASE_GAS; a surface or an edge PHASE_SURFACE; a condensed model
/// PHASE_LIQUID or PHASE_SOLID where the model is only one of them, else what the species' name
/// says (PhaseFromName), else PHASE_CONDENSED. A species no phase names, or named by a phase of a
/// model Cantera does not document, takes what its name says, else PHASE_GAS.
class CanteraPhases {
public:
    /// @brief The key of a species entry that keeps the phase of a species that is not a gas,
    /// where Cantera has no place for it (Cantera keeps keys it does not know and ignores them).
    static constexpr std::string_view kPhaseKey = "morvane-phase";
    /// @brief The section of a file's species list when a phase names none.
    static constexpr std::string_view kSpeciesSection = "species";

    /// @brief Reads the value of the top-level "phases" key, the stream at its first event.
    /// Entries that are not phases are stepped over. False only on a parse error.
    bool Read(YamlEventStream& events);
    /// @brief The sections of this file that phases take species from, "species" included.
    const std::vector<std::string>& Sections() const { return m_sections; }
    /// @brief The phase code of species @p name of section @p section.
    int PhaseOf(std::string_view section, const std::string& name) const;

    /// @brief The phase code of a Cantera phase model ("ideal-gas", "fixed-stoichiometry"); -1
    /// for a model that does not say (an unknown one).
    static int PhaseOfModel(std::string_view model);
    /// @brief The word the phase key holds for a phase code; null for a gas.
    static const char* PhaseKeyWord(int phase);
    /// @brief The phase code of a word of the phase key; -1 for another word.
    static int PhaseOfKeyWord(std::string_view word);

private:
    bool ReadPhase(YamlEventStream& events, int index);
    bool ReadSpeciesList(YamlEventStream& events, int index);
    void Take(std::string_view section, std::string_view name, int index);
    void TakeAll(std::string_view section, int index);
    int Resolve(int index, const std::string& name) const;

    std::vector<int> m_models;
    // Per section, the species its phases name and the first phase that names each.
    std::vector<std::pair<std::string, std::unordered_map<std::string, int>>> m_named;
    std::vector<std::pair<std::string, int>> m_all;
    std::vector<std::string> m_sections{std::string(kSpeciesSection)};
};
