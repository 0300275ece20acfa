#pragma once

#include <QObject>

#include <cstddef>
#include <unordered_map>
#include <vector>

class CSpecie;
struct SpeciesEntry;

/// @brief The species a document has selected, in the order of their selection, and the news
/// of its changes: one signal per range of that order, however many species a change concerns.
///
/// Only its document changes it (CMorvaneDoc's selection operations); views read it and follow
/// its signals. When a signal comes the selection already stands as the change left it.
class CSpeciesSelection : public QObject {
    Q_OBJECT

public:
    using List = std::vector<const SpeciesEntry*>;

    explicit CSpeciesSelection(QObject* parent = nullptr);

    /// @brief The selected species, first selected first.
    const List& Entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    List::const_iterator begin() const { return m_entries.begin(); }
    List::const_iterator end() const { return m_entries.end(); }
    /// @brief The species selected first; null when none is.
    const SpeciesEntry* Front() const { return m_entries.empty() ? nullptr : m_entries.front(); }
    /// @brief The selected species of that identifier; null when it is not selected.
    const SpeciesEntry* Find(const CSpecie* identifier) const;
    bool Contains(const CSpecie* identifier) const { return m_positions.count(identifier) != 0; }

signals:
    /// @brief Species were selected: they stand at [first, first + count) of Entries(), the end.
    void Added(int first, int count);
    /// @brief The species @p entries, which stood at [first, first + entries.size()), were
    /// deselected and those after them moved up. A change of several ranges sends the last range
    /// first, so that each range counts the positions as they stood after the range before.
    void Removed(int first, const std::vector<const SpeciesEntry*>& entries);
    /// @brief The selection was replaced as a whole: start again from Entries().
    void Replaced();
    /// @brief Every species was deselected.
    void Cleared();
    /// @brief The selection changed in any way, once per change, after the signals above: for
    /// whoever needs only to know that it did.
    void Changed();

private:
    friend class CMorvaneDoc;

    /// @brief Appends those of @p entries not selected yet, in their order.
    void Add(const List& entries);
    /// @brief Takes those of @p entries that are selected out.
    void Remove(const List& entries);
    /// @brief Makes @p entries (each once) the selection.
    void Replace(const List& entries);
    void Clear();
    /// @brief The positions of the entries from @p first on, after the list changed there.
    void Reindex(std::size_t first);

    List m_entries;
    std::unordered_map<const CSpecie*, std::size_t> m_positions;
};
