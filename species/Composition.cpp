#include "species/Composition.h"

#include "species/ElementTable.h"
#include "species/NumberText.h"
#include "species/UpperCaseLess.h"

bool ElementLess::operator()(const Element* a, const Element* b) const {
    return UpperCaseLess()(a->symbol, b->symbol);
}

double MolecularWeight(const Composition& composition) {
    double weight = 0.0;
    for (const auto& [element, count] : composition) weight += element->mass * count;
    return weight;
}

std::string FormatComposition(const Composition& composition) {
    std::string text;
    long long electrons = 0;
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
