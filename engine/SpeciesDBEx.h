#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SpeciesEntry.h"
#include "engine/TextLoadReport.h"
#include "species/RecordArena.h"

/// @brief Database file formats of SaveToFile.
enum DatabaseFormat : int {
    FORMAT_BINARY_IMAGE = 0,
    FORMAT_THERMO_TEXT = 1,
    FORMAT_CHEMKIN_INPUT = 2,
    /// A Cantera YAML species list (read back by LoadFromYamlText).
    FORMAT_CANTERA_YAML = 3,
};

/// @brief The species of one database, owned and ordered by name without regard to case.
///
/// Entries of equal names are all kept, a later one after the earlier ones. Ordinals number the
/// entries in that order and are valid until the next change. Operations that can fail return 0
/// or an error code whose text the engine's error registry knows. Not thread-safe.
class CSpeciesDBEx {
public:
    CSpeciesDBEx();

    /// @brief Inserts a clone of @p species; always 0.
    virtual int Add(const CSpecie& species, const std::string& source);
    virtual ~CSpeciesDBEx();
    /// @brief Replaces the contents with clones of @p other's entries.
    virtual CSpeciesDBEx& Assign(const CSpeciesDBEx& other);
    /// @brief Removes the entry with that ordinal; returns the number of entries left.
    virtual int Delete(int ordinal);
    virtual int LoadFromText(const std::string& fileName, std::ostream* log);
    virtual int LoadFromImage(const std::string& fileName, std::ostream* log);
    /// @brief Writes the database as a binary image, THERMO text, Chemkin input or Cantera YAML.
    /// @return 0; 808 when species the format cannot hold were left out (the others written);
    /// DB_STREAM_ERROR, with errno set by the system, when the file could not be written.
    virtual int SaveToFile(const std::string& fileName, int format, std::ostream* log);
    /// @brief What to tell the user of a SaveToFile that returned @p code: the system's reason
    /// (@p reason, errno as the call left it) when the file could not be written, else the
    /// code's own text.
    static std::string SaveErrorText(int code, int reason);
    virtual int GetCount() const;
    /// @brief Ordinal of the first entry with that identifier, or -1.
    virtual int GetOrdinal(const CSpecie* identifier) const;
    /// @brief Ordinal of the first entry with that name, or -1; @p last gets that of the last.
    virtual int FindOrdinal(const std::string& name, int* last) const;
    virtual CSpecie* FindSpecie(const std::string& name) const;
    /// @brief Destroys every species; the source stays.
    virtual void Clear();
    virtual void Reindex();

    /// @brief Inserts a clone of the entry's species keeping its identifier and colour; returns
    /// the ordinal of the first entry of that name.
    int AddCopy(const SpeciesEntry& entry);
    /// @brief Removes the entries with these ordinals (unknown ones are ignored) and reindexes
    /// once; returns the number of entries left.
    int DeleteMany(const std::vector<int>& ordinals);
    /// @brief Inserts a clone of the entry's species as a species in its own right: the clone is
    /// its own identifier (a pasted copy must not share the identity of its original, which may
    /// stand in the same database). Returns the ordinal of the first entry of that name.
    int AddIndependentCopy(const SpeciesEntry& entry);
    void SetColour(int ordinal, std::uint32_t colour);
    /// @brief The entry with that ordinal, which must be below GetCount().
    const SpeciesEntry& GetEntry(int ordinal) const;
    const std::string& GetSource() const { return m_source; }

    /// @brief LoadFromText on a stream already open; @p source names it.
    ///
    /// Besides the species, the load tells in GetTextLoadReport where it stopped and why, what a
    /// smart load stepped over (said in @p log before the lines it stepped over), the names of
    /// more than one entry and what a mechanism file declares.
    int LoadFromTextStream(std::istream& in, const std::string& source, std::ostream* log);
    /// @brief What the last text load learnt besides its species; empty after other loads.
    const TextLoadReport& GetTextLoadReport() const { return m_report; }
    /// @brief LoadFromImage on a stream already open; @p source names it.
    int LoadFromImageStream(std::istream& in, const std::string& source, std::ostream* log);
    /// @brief Reads a Cantera YAML species list held in @p data; @p source names it.
    /// @return 0; 1007 when entries were skipped (each named in @p log); 820 when the text does
    /// not parse (@p detail gets the line, column and reason) or 821 when it holds no species
    /// list, the database then empty.
    int LoadFromYamlText(std::string_view data, const std::string& source, std::ostream* log,
                         std::string* detail = nullptr);
    /// @brief SaveToFile into a stream; 801 when it has failed, 808 when species were left out.
    int SaveToStream(std::ostream& out, int format, std::ostream* log) const;

    /// @brief Called now and then during a load with the stream position reached.
    void SetProgress(std::function<void(std::streamoff position)> progress) {
        m_progress = std::move(progress);
    }

    CSpeciesDBEx(const CSpeciesDBEx&) = delete;
    CSpeciesDBEx& operator=(const CSpeciesDBEx&) = delete;

private:
    /// @brief Takes @p entry into the arena, at the end of the entries; the next Reindex puts it
    /// in its place.
    SpeciesEntry& Append(SpeciesEntry entry);
    /// @brief Destroys an entry whose pointer has left the list; its place is used again.
    void Destroy(SpeciesEntry* entry);
    /// @brief This database's copy of the source name @p source; the entries of one file share it.
    const std::string* SharedSource(const std::string& source);
    /// @brief A copy of @p other with a clone of its record, its source name held here.
    SpeciesEntry CopyOf(const SpeciesEntry& other);
    int InsertCopy(const SpeciesEntry& other, bool ownIdentity);
    void ReportProgress(std::istream& in) const;
    /// @brief Takes a species just read from @p source; it is its own identifier. Every load
    /// inserts through here.
    void InsertLoaded(CSpecie* specie, const std::string& source, int line = 0,
                      std::string note = std::string());
    /// @brief The species of a text stream, as LoadFromTextStream reads them.
    int LoadTextSpecies(std::istream& in, const std::string& source, std::ostream* log);
    /// @brief The indexed entries of that name, in their order.
    std::pair<SpeciesEntry* const*, SpeciesEntry* const*> EqualRange(std::string_view name) const;

    // The entries, and the records loads make, live in the arena: a reload writes over its
    // pages, and they go back to the system when the database goes or holds less; the places of
    // deleted entries are used again before it grows.
    RecordArena m_arena;
    std::vector<SpeciesEntry*> m_freePlaces;
    // In name order without regard to case up to m_count, equal names in the order they came;
    // entries appended after that wait there for Reindex.
    std::vector<SpeciesEntry*> m_entries;
    int m_count = 0;
    std::string m_source;
    // Names of the files entries came from; a deque so that the entries' pointers stay valid.
    std::deque<std::string> m_sources;
    std::function<void(std::streamoff)> m_progress;
    TextLoadReport m_report;
};
