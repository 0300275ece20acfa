/*
 * Holds the symbols and masses and finds an entry by its letters without comparing texts. The
 * constructor copies the list into a sorted map, which owns the entries and gives ForEach its
 * order, then fills a grid of pointers into that map for Find. Both are built once inside
 * Instance, so the pointers handed out stay valid and unique per symbol, which lets a Composition
 * store and compare them.
 */
#include "species/ElementTable.h"

namespace {

// 1 to 26 for a letter of either case, 0 for anything else.
int LetterIndex(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    return 0;
}

// The order here is free, since the map sorts the entries; a symbol must keep to one or two
// letters to fit the grid.
const Element kElements[] = {
    {"H", 1.00794},  {"He", 4.0026},  {"Li", 6.939},   {"Be", 9.0122},  {"B", 10.811},
    {"C", 12.01115}, {"N", 14.0067},  {"O", 15.9994},  {"F", 18.9984},  {"Ne", 20.183},
    {"Na", 22.9898}, {"Mg", 24.312},  {"Al", 26.9815}, {"Si", 28.086},  {"P", 30.9738},
    {"S", 32.064},   {"Cl", 35.453},  {"Ar", 39.948},  {"K", 39.102},   {"Ca", 40.08},
    {"Sc", 44.956},  {"Ti", 47.9},    {"V", 50.942},   {"Cr", 51.996},  {"Mn", 54.938},
    {"Fe", 55.847},  {"Co", 58.9332}, {"Ni", 58.71},   {"Cu", 63.54},   {"Zn", 65.37},
    {"Ga", 69.72},   {"Ge", 72.59},   {"As", 74.9216}, {"Se", 78.96},   {"Br", 79.9009},
    {"Kr", 83.8},    {"Rb", 85.47},   {"Sr", 87.62},   {"Y", 88.905},   {"Zr", 91.22},
    {"Nb", 92.906},  {"Mo", 95.94},   {"Tc", 99},      {"Ru", 101.07},  {"Rh", 102.905},
    {"Pd", 106.4},   {"Ag", 107.87},  {"Cd", 112.4},   {"In", 114.82},  {"Sn", 118.69},
    {"Sb", 121.75},  {"Te", 127.6},   {"I", 126.9044}, {"Xe", 131.3},   {"Cs", 132.905},
    {"Ba", 137.34},  {"La", 138.91},  {"Ce", 140.12},  {"Pr", 140.907}, {"Nd", 144.24},
    {"Pm", 145},     {"Sm", 150.35},  {"Eu", 151.96},  {"Gd", 157.25},  {"Tb", 158.924},
    {"Dy", 162.5},   {"Ho", 164.93},  {"Er", 167.26},  {"Tm", 168.934}, {"Yb", 173.04},
    {"Lu", 174.997}, {"Hf", 178.49},  {"Ta", 180.948}, {"W", 183.85},   {"Re", 186.2},
    {"Os", 190.2},   {"Ir", 192.2},   {"Pt", 195.09},  {"Au", 196.967}, {"Hg", 200.59},
    {"Tl", 204.37},  {"Pb", 207.19},  {"Bi", 208.98},  {"Po", 210},     {"At", 210},
    {"Rn", 222},     {"Fr", 223},     {"Ra", 226},     {"Ac", 227},     {"Th", 232.038},
    {"Pa", 231},     {"U", 238.03},   {"Np", 237},     {"Pu", 242},     {"Am", 243},
    {"Cm", 247},     {"Bk", 249},     {"Cf", 251},     {"Es", 254},     {"Fm", 253},
    {"D", 2.0141},   {"E", 0.000545},
};

}  // namespace

ElementTable::ElementTable() {
    for (const Element& e : kElements) m_entries.emplace(e.symbol, e);
    // This pass comes after the map is filled and takes addresses of its nodes, which std::map
    // never moves. "He" goes to [8][5]; "H" goes to [8][0], column 0 meaning no second letter.
    for (const auto& [symbol, element] : m_entries)
        m_byLetters[LetterIndex(symbol[0])][symbol.size() > 1 ? LetterIndex(symbol[1]) : 0] =
            &element;
}

const ElementTable& ElementTable::Instance() {
    static const ElementTable table;
    return table;
}

const Element* ElementTable::Find(std::string_view symbol) const {
    if (symbol.empty() || symbol.size() > 2) return nullptr;
    const int first = LetterIndex(symbol[0]);
    const int second = symbol.size() > 1 ? LetterIndex(symbol[1]) : 0;
    // Without the second test, "H1" would land in column 0 and pass for "H". Two letters that form
    // no symbol pass this line and meet a null slot; "CL" and "cl" both reach [3][12].
    if (first == 0 || (symbol.size() > 1 && second == 0)) return nullptr;
    return m_byLetters[first][second];
}

void ElementTable::ForEach(const std::function<void(const Element&)>& visit) const {
    for (const auto& entry : m_entries) visit(entry.second);
}

const Element* FindElement(std::string_view symbol) {
    return ElementTable::Instance().Find(symbol);
}
