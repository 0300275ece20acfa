#include "app/FormulaName.h"

#include <algorithm>
#include <cctype>

#include "species/ElementTable.h"

namespace {

// Enough for any real name; a pathological all-capital name cannot make the search explode.
constexpr std::size_t kMaxReadings = 64;

bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The element of a symbol, never the electron.
const Element* Symbol(std::string_view text) {
    const Element* element = FindElement(text);
    return element && element->symbol != "E" ? element : nullptr;
}

void Add(Composition& composition, const Element* element, int count) {
    auto [it, inserted] = composition.emplace(element, count);
    if (!inserted) it->second += count;
    if (it->second == 0) composition.erase(it);
}

// Reads the count after a symbol at @p pos; 1 when there is none.
int Count(std::string_view text, std::size_t& pos) {
    int count = 0;
    bool digits = false;
    while (pos < text.size() && IsDigit(text[pos]) && count < 100000) {
        count = count * 10 + (text[pos++] - '0');
        digits = true;
    }
    return digits ? count : 1;
}

void Split(std::string_view text, std::size_t pos, bool anyCase, Composition partial,
           std::vector<Composition>& readings) {
    if (readings.size() >= kMaxReadings) return;
    if (pos == text.size()) {
        readings.push_back(std::move(partial));
        return;
    }
    for (std::size_t length : {std::size_t(2), std::size_t(1)}) {
        if (pos + length > text.size()) continue;
        const std::string_view symbol = text.substr(pos, length);
        if (IsDigit(symbol.back())) continue;
        if (!anyCase && (!IsUpper(symbol[0]) || (length == 2 && IsUpper(symbol[1])))) continue;
        // As spelt, a capital followed by a small letter is one symbol, never two.
        if (!anyCase && length == 1 && pos + 1 < text.size() &&
            std::islower(static_cast<unsigned char>(text[pos + 1])))
            continue;
        const Element* element = Symbol(symbol);
        if (!element) continue;
        std::size_t next = pos + length;
        const int count = Count(text, next);
        if (next < text.size() && IsDigit(text[next])) continue;
        Composition extended = partial;
        Add(extended, element, count);
        Split(text, next, anyCase, std::move(extended), readings);
    }
}

std::string FormulaText(const Composition& composition) {
    std::string text;
    for (const auto& [element, count] : composition) {
        if (!text.empty()) text += ' ';
        text += element->symbol + std::to_string(count);
    }
    return text;
}

bool SameElements(const Composition& a, const Composition& b) {
    auto skipElectron = [](const Composition& c) {
        Composition result;
        for (const auto& [element, count] : c)
            if (element->symbol != "E") result.emplace(element, count);
        return result;
    };
    const Composition x = skipElectron(a), y = skipElectron(b);
    if (x.size() != y.size()) return false;
    for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first) return false;
    return true;
}

bool IsLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}

// True when the letters before @p end finish an element symbol.
bool EndsSymbol(std::string_view name, std::size_t end) {
    const char last = name[end - 1];
    const bool pair = end >= 2 && IsUpper(name[end - 2]);
    if (IsUpper(last))
        return Symbol(name.substr(end - 1, 1)) || (pair && Symbol(name.substr(end - 2, 2)));
    if (!IsLower(last) || !pair) return false;
    // Mixed case is read as spelt: Cl is chlorine, while the x of Cx or Ox ends no symbol.
    const Element* element = Symbol(name.substr(end - 2, 2));
    return element && element->symbol == name.substr(end - 2, 2);
}

}  // namespace

std::vector<bool> FormulaName::Subscripts(std::string_view name) {
    // A count has at most three digits (C100 and the like) and never begins with 0; longer runs
    // and leading zeros are serial numbers.
    constexpr std::size_t kMaxCountDigits = 3;
    std::vector<bool> lowered(name.size(), false);
    for (std::size_t begin = 0; begin < name.size();) {
        if (!IsDigit(name[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < name.size() && IsDigit(name[end])) ++end;
        const bool followsSymbol = begin > 0 && (name[begin - 1] == ')' || name[begin - 1] == ']' ||
                                                 EndsSymbol(name, begin));
        if (followsSymbol && name[begin] != '0' && end - begin <= kMaxCountDigits)
            std::fill(lowered.begin() + static_cast<std::ptrdiff_t>(begin),
                      lowered.begin() + static_cast<std::ptrdiff_t>(end), true);
        begin = end;
    }
    return lowered;
}

std::vector<Composition> FormulaName::Readings(std::string_view name) {
    int electrons = 0;
    while (!name.empty() && (name.back() == '+' || name.back() == '-')) {
        electrons += name.back() == '+' ? -1 : 1;
        name.remove_suffix(1);
    }
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return {};
    bool lower = false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
        if (std::islower(static_cast<unsigned char>(c))) lower = true;
    }
    std::vector<Composition> readings;
    Split(name, 0, !lower, Composition(), readings);
    if (electrons != 0)
        for (Composition& reading : readings) Add(reading, FindElement("E"), electrons);
    return readings;
}

bool FormulaName::Contradicts(std::string_view name, const Composition& composition,
                              std::string* expected) {
    const std::vector<Composition> readings = Readings(name);
    const Composition* candidate = nullptr;
    for (const Composition& reading : readings) {
        if (reading == composition) return false;
        if (!candidate && SameElements(reading, composition)) candidate = &reading;
    }
    // Only a reading with the composition's own elements says what the name means; otherwise the
    // name follows a convention of its own (NC3H7 for n-propyl).
    if (!candidate) return false;
    if (expected) *expected = FormulaText(*candidate);
    return true;
}
