/*
 * Keeps the selection as a list in order of selection and a map from each identifier to its
 * position in that list. Every operation brings both into agreement before it emits a signal, so a
 * slot that reads the selection back finds it complete. Calls that change nothing emit nothing,
 * except Replace, which signals in any case.
 */
#include "app/SpeciesSelection.h"

#include <algorithm>

#include "engine/SpeciesEntry.h"

CSpeciesSelection::CSpeciesSelection(QObject* parent) : QObject(parent) {}

const SpeciesEntry* CSpeciesSelection::Find(const CSpecie* identifier) const {
    const auto it = m_positions.find(identifier);
    return it == m_positions.end() ? nullptr : m_entries[it->second];
}

// Overwrites positions only; identifiers that left the list must already be erased from the map.
void CSpeciesSelection::Reindex(std::size_t first) {
    for (std::size_t i = first; i < m_entries.size(); ++i)
        m_positions[m_entries[i]->identifier] = i;
}

void CSpeciesSelection::Add(const List& entries) {
    const std::size_t first = m_entries.size();
    for (const SpeciesEntry* entry : entries)
        if (entry && m_positions.emplace(entry->identifier, m_entries.size()).second)
            m_entries.push_back(entry);
    if (m_entries.size() == first) return;
    emit Added(static_cast<int>(first), static_cast<int>(m_entries.size() - first));
    emit Changed();
}

void CSpeciesSelection::Remove(const List& entries) {
    std::vector<std::size_t> gone;
    gone.reserve(entries.size());
    for (const SpeciesEntry* entry : entries) {
        if (!entry) continue;
        const auto it = m_positions.find(entry->identifier);
        if (it == m_positions.end()) continue;
        gone.push_back(it->second);
        // Erasing at once makes a repeated entry miss on its second lookup, so each position
        // enters the list once, as the ranges and the closing pass require.
        m_positions.erase(it);
    }
    if (gone.empty()) return;
    if (m_positions.empty()) {
        Clear();
        return;
    }
    std::sort(gone.begin(), gone.end());
    // The ranges of consecutive positions, each with its entries, before the list closes up in
    // one pass: a deselection of many species costs what their number costs, not its square.
    struct Range {
        std::size_t first;
        List entries;
    };
    std::vector<Range> ranges;
    for (std::size_t i = 0; i < gone.size(); ++i) {
        // Positions 1, 2 and 5 give two ranges: one at 1 with two entries, one at 5 with one.
        if (ranges.empty() || gone[i] != gone[i - 1] + 1) ranges.push_back({gone[i], {}});
        ranges.back().entries.push_back(m_entries[gone[i]]);
    }
    std::size_t kept = gone.front();
    std::size_t next = 0;
    // With 1, 2 and 5 gone from seven entries, 3 and 4 move to 1 and 2, 6 moves to 3, and four
    // remain.
    for (std::size_t i = gone.front(); i < m_entries.size(); ++i) {
        if (next < gone.size() && gone[next] == i) {
            ++next;
            continue;
        }
        m_entries[kept++] = m_entries[i];
    }
    m_entries.resize(kept);
    Reindex(gone.front());
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
        emit Removed(static_cast<int>(range->first), range->entries);
    emit Changed();
}

void CSpeciesSelection::Replace(const List& entries) {
    m_entries.clear();
    m_positions.clear();
    for (const SpeciesEntry* entry : entries)
        if (entry && m_positions.emplace(entry->identifier, m_entries.size()).second)
            m_entries.push_back(entry);
    emit Replaced();
    emit Changed();
}

void CSpeciesSelection::Clear() {
    // Noted before the list is emptied, as it decides whether there is anything to signal.
    const bool had = !m_entries.empty();
    // The storage goes too: a document keeps its selection object as long as it lives.
    List().swap(m_entries);
    std::unordered_map<const CSpecie*, std::size_t>().swap(m_positions);
    if (!had) return;
    emit Cleared();
    emit Changed();
}
