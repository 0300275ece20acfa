#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "species/Element.h"

/// @brief Orders table entries by symbol, ignoring case, as the element table does.
struct ElementLess {
    bool operator()(const Element* a, const Element* b) const;
};

/// @brief Element counts of a species; entries point into the element table, counts are never 0.
///
/// Kept in table order (ElementLess) in a small array inside the record: nearly every species
/// has at most four elements, which then need no allocation of their own. Reads like the map it
/// stands for (emplace, find, erase, entries with first and second).
class Composition {
public:
    struct Entry {
        const Element* first;
        int second;
        bool operator==(const Entry& other) const {
            return first == other.first && second == other.second;
        }
    };
    using value_type = Entry;
    using iterator = Entry*;
    using const_iterator = const Entry*;

    Composition() noexcept {}
    Composition(std::initializer_list<Entry> entries);
    Composition(const Composition& other);
    Composition(Composition&& other) noexcept;
    Composition& operator=(const Composition& other);
    Composition& operator=(Composition&& other) noexcept;
    ~Composition();

    /// @brief Adds @p count of @p element unless the element is there already; the entry, and
    /// whether it was added.
    std::pair<iterator, bool> emplace(const Element* element, int count);
    iterator find(const Element* element);
    const_iterator find(const Element* element) const;
    /// @brief Removes the entry; the one after it.
    iterator erase(const_iterator at);
    void clear() { m_size = 0; }

    iterator begin() { return Data(); }
    iterator end() { return Data() + m_size; }
    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    bool operator==(const Composition& other) const;
    bool operator!=(const Composition& other) const { return !(*this == other); }

private:
    static constexpr std::uint32_t kInline = 4;

    Entry* Data() { return m_capacity > kInline ? m_heap : m_inline; }
    const Entry* Data() const { return m_capacity > kInline ? m_heap : m_inline; }
    /// @brief The first entry not ordered before @p element.
    const Entry* LowerBound(const Element* element) const;
    void Reserve(std::uint32_t capacity);
    void Release();

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
    union {
        Entry m_inline[kInline] = {};
        Entry* m_heap;
    };
};

/// @brief Sum of atomic mass times count, g/mol.
double MolecularWeight(const Composition& composition);

/// @brief The formula text: symbols with counts in table order, electrons as a charge sign.
std::string FormatComposition(const Composition& composition);

/// @brief Reads one element field of a record into @p composition.
///
/// @p symbol holds the field's two symbol characters, @p count its count columns. Unknown symbols
/// and zero counts are skipped; an element already present keeps its first count. Returns the
/// electron count the field contributes to the charge (0 when it names no electron).
int AddElementField(Composition& composition, std::string_view symbol, std::string_view count,
                    bool* isElectron = nullptr);
