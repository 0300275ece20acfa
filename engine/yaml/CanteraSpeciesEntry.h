#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "species/Composition.h"

class CSpecie;
class YamlEventStream;

/// @brief One entry of a Cantera species list, read from the parser's events as they come and
/// turned into a record: NASA7 thermo into a Chemkin record, NASA9 into a NASA record.
///
/// Keys may come in any order; transport data and every key not named here are stepped over
/// without being kept. One object reads entry after entry and keeps its buffers between them.
class CanteraSpeciesEntry {
public:
    /// @brief Reads the entry whose first event the stream is at, up to its last event.
    /// False only on a parse error.
    bool Read(YamlEventStream& events);
    /// @brief The record of the entry read, with phase code @p phase; null, with Problem()
    /// saying why, when it cannot be read.
    std::unique_ptr<CSpecie> Build(int phase);

    /// @brief The name as the file writes it (UTF-8); empty when the entry has none.
    const std::string& FileName() const { return m_name; }
    /// @brief Why Build refused the entry; empty when it did not.
    const std::string& Problem() const { return m_problem; }
    /// @brief The word of the phase key, when the entry has one.
    const std::string& PhaseWord() const { return m_phaseWord; }
    /// @brief The whole note (Latin-1), when the record Build made holds only part of it, and
    /// so writes back another one; else empty.
    const std::string& WholeNote() const { return m_wholeNote; }

private:
    struct NumberList {
        bool isList = false;
        bool allNumbers = true;
        std::vector<double> values;
        void Clear() {
            isList = false;
            allNumbers = true;
            values.clear();
        }
    };

    void Clear();
    bool Fail(std::string why);
    bool ReadComposition(YamlEventStream& events);
    bool ReadThermo(YamlEventStream& events);
    bool ReadData(YamlEventStream& events);
    static bool ReadNumbers(YamlEventStream& events, NumberList& list);
    bool CheckList(const NumberList& list, std::size_t count, const char* what);
    std::unique_ptr<CSpecie> BuildNasa7(int phase);
    std::unique_ptr<CSpecie> BuildNasa9(int phase);
    std::string NoteLine(std::size_t room) const;

    bool m_isMapping = false;
    bool m_hasName = false;
    std::string m_name;
    bool m_hasComposition = false;
    Composition m_composition;
    int m_charge = 0;
    std::string m_compositionProblem;
    bool m_hasThermo = false;
    bool m_thermoIsMapping = false;
    std::string m_model;
    NumberList m_ranges;
    bool m_dataIsList = false;
    std::size_t m_setCount = 0;
    std::vector<NumberList> m_sets;
    bool m_hasNote = false;
    bool m_hasThermoNote = false;
    std::string m_note;
    std::string m_thermoNote;
    std::string m_phaseWord;
    std::string m_problem;
    std::string m_wholeNote;
};
