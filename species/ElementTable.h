#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "species/Element.h"
#include "species/UpperCaseLess.h"

/// @brief The process-wide table of the 102 symbols a formula may use (elements, D, electron E).
///
/// Built on first use and never changed afterwards, so any thread may read it.
class ElementTable {
public:
    static const ElementTable& Instance();

    /// @brief The entry whose symbol equals @p symbol ignoring case, or nullptr.
    const Element* Find(std::string_view symbol) const;
    /// @brief Hands every entry to @p visit in table order.
    void ForEach(const std::function<void(const Element&)>& visit) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    ElementTable();
    std::map<std::string, Element, UpperCaseLess> m_entries;
    // Every symbol has one or two letters: a table indexed by them answers lookups without
    // comparing texts (readers look up five symbols per block).
    static constexpr int kLetters = 27;  // no letter, then A to Z
    const Element* m_byLetters[kLetters][kLetters] = {};
};

/// @brief Shorthand for ElementTable::Instance().Find(symbol).
const Element* FindElement(std::string_view symbol);
