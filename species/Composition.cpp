/*
 * Keeps element counts as a sorted array and turns them into a weight or a formula text. Up to
 * four entries live inside the object, more on the heap; m_capacity alone tells which union member
 * is live, so it must change together with the storage. Lookup and insertion both go through
 * LowerBound, which relies on the order emplace keeps. Insertion and erasure shift entries, so
 * iterators held across them may point elsewhere.
 */
#include "species/Composition.h"

#include <algorithm>

#include "species/ElementTable.h"
#include "species/NumberText.h"
#include "species/UpperCaseLess.h"

bool ElementLess::operator()(const Element* a, const Element* b) const {
    return UpperCaseLess()(a->symbol, b->symbol);
}

Composition::Composition(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) emplace(entry.first, entry.second);
}

Composition::Composition(const Composition& other) {
    Reserve(other.m_size);
    std::copy(other.begin(), other.end(), Data());
    m_size = other.m_size;
}

Composition::Composition(Composition&& other) noexcept {
    *this = std::move(other);
}

Composition& Composition::operator=(const Composition& other) {
    if (this == &other) return *this;
    // With the size at 0, Reserve carries no old entries over, and if its allocation throws, the
    // object is left empty but valid.
    m_size = 0;
    Reserve(other.m_size);
    std::copy(other.begin(), other.end(), Data());
    m_size = other.m_size;
    return *this;
}

Composition& Composition::operator=(Composition&& other) noexcept {
    if (this == &other) return *this;
    Release();
    if (other.m_capacity > kInline) {
        m_heap = other.m_heap;
        m_capacity = other.m_capacity;
        // Falling back to the inline array keeps the other object's destructor from deleting the
        // block taken over here.
        other.m_capacity = kInline;
    } else {
        std::copy(other.m_inline, other.m_inline + other.m_size, m_inline);
    }
    m_size = other.m_size;
    other.m_size = 0;
    return *this;
}

Composition::~Composition() {
    Release();
}

void Composition::Release() {
    if (m_capacity > kInline) delete[] m_heap;
    m_capacity = kInline;
    m_size = 0;
}

void Composition::Reserve(std::uint32_t capacity) {
    if (capacity <= m_capacity) return;
    Entry* grown = new Entry[capacity];
    std::copy(begin(), end(), grown);
    // Release zeroes the size, so it is saved first; the entries were copied before that because
    // m_heap shares its storage with m_inline.
    const std::uint32_t size = m_size;
    Release();
    m_heap = grown;
    m_capacity = capacity;
    m_size = size;
}

const Composition::Entry* Composition::LowerBound(const Element* element) const {
    return std::lower_bound(begin(), end(), element, [](const Entry& entry, const Element* e) {
        return ElementLess()(entry.first, e);
    });
}

std::pair<Composition::iterator, bool> Composition::emplace(const Element* element, int count) {
    // An index survives the move to a new block that Reserve may make; a pointer would not.
    std::size_t at = static_cast<std::size_t>(LowerBound(element) - begin());
    if (at < m_size && !ElementLess()(element, Data()[at].first)) return {Data() + at, false};
    if (m_size == m_capacity) Reserve(m_capacity * 2);
    Entry* data = Data();
    // Copies from the back because the ranges overlap: inserting at 1 of 3 moves entry 2 to 3,
    // then 1 to 2.
    std::copy_backward(data + at, data + m_size, data + m_size + 1);
    data[at] = {element, count};
    ++m_size;
    return {data + at, true};
}

Composition::const_iterator Composition::find(const Element* element) const {
    const Entry* at = LowerBound(element);
    return at != end() && !ElementLess()(element, at->first) ? at : end();
}

Composition::iterator Composition::find(const Element* element) {
    return const_cast<iterator>(static_cast<const Composition&>(*this).find(element));
}

// Needs an iterator to an existing entry, not end(); after the last entry is removed, the result
// equals end().
Composition::iterator Composition::erase(const_iterator at) {
    Entry* data = Data();
    Entry* position = data + (at - data);
    std::copy(position + 1, data + m_size, position);
    --m_size;
    return position;
}

// Both sides are sorted, so the order of insertion does not matter; elements compare by address.
bool Composition::operator==(const Composition& other) const {
    return m_size == other.m_size && std::equal(begin(), end(), other.begin());
}

double MolecularWeight(const Composition& composition) {
    double weight = 0.0;
    for (const auto& [element, count] : composition) weight += element->mass * count;
    return weight;
}

std::string FormatComposition(const Composition& composition) {
    std::string text;
    long long electrons = 0;
    // E sorts among the other symbols, so its count is held back to put the sign last: H 2, O 1, E
    // -1 gives H2O+.
    for (const auto& [element, count] : composition) {
        if (element->symbol == "E") {
            electrons += count;
            continue;
        }
        text += element->symbol;
        if (count != 1) text += std::to_string(count);
    }
    if (electrons != 0) {
        if (text.empty()) text = "E";
        if (electrons > 0) {
            text += '-';
            if (electrons > 1) text += std::to_string(electrons);
        } else {
            text += '+';
            if (electrons < -1) text += std::to_string(-electrons);
        }
    }
    return text;
}

int AddElementField(Composition& composition, std::string_view symbol, std::string_view count,
                    bool* isElectron) {
    if (isElectron) *isElectron = false;
    // Find rejects a second character that is not a letter, so a padded "H " must become "H"
    // first.
    if (symbol.size() >= 2 && symbol[1] == ' ') symbol = symbol.substr(0, 1);
    const Element* element = FindElement(symbol);
    if (!element) return 0;
    const int n = ParseInt(count);
    if (n == 0) return 0;
    composition.emplace(element, n);
    if (element->symbol != "E") return 0;
    if (isElectron) *isElectron = true;
    return n;
}
