#include "BurcatBlock.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string_view>

#include "species/NumberText.h"
#include "species/PhaseSuffix.h"
#include "species/SpeciePhase.h"
#include "species/TextLine.h"

namespace {

// A minimum, not an exact width: it makes index 79, the line number column, valid in an accepted
// line, while longer lines pass too.
constexpr std::size_t kLineWidth = 80;

// Gives back false so that a check can log its reason and leave in one return statement; a null
// log drops the reason.
bool Reject(std::ostream* log, const char* reason) {
    if (log) *log << "No match: " << reason << '\n';
    return false;
}

// The next line of the block; with @p takeAny false, empty lines and comment lines ("!", "#")
// are stepped over first. Fails on a line shorter than 80 columns.
bool ReadBlockLine(std::istream& in, std::string& line, std::ostream* log, bool takeAny) {
    for (;;) {
        if (!in.good() || !ReadTextLine(in, line)) return Reject(log, "Line is too short.");
        // The CR of a CRLF file goes before the length test, or a line of 79 columns would pass as
        // 80.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (takeAny || (!line.empty() && line[0] != '!' && line[0] != '#')) break;
    }
    if (line.size() < kLineWidth) return Reject(log, "Line is too short.");
    // One tab becomes one blank, not a jump to a tab stop, so the columns after it keep their
    // offsets.
    for (char& c : line)
        if (c == '\t') c = ' ';
    return true;
}

// The view points into the line, so it is valid only while that string stays unchanged. substr
// throws for an offset past the end, which the 80-column minimum rules out.
std::string_view Field(const std::string& line, std::size_t offset, std::size_t width) {
    return std::string_view(line).substr(offset, width);
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The phase letter decides, but a "G" that Burcat also writes for condensed entries gives way
// to a phase the name states ("AL(cr)", "H2O(L)").
int PhaseOf(char letter, std::string_view name) {
    switch (letter) {
        case 'G':
        case 'g': {
            const int named = PhaseFromName(name);
            return named >= 0 ? named : PHASE_GAS;
        }
        case 'L':
        case 'l':
            return PHASE_LIQUID;
        case 'S':
        case 's':
            return PHASE_SOLID;
        case 'C':
        case 'c': {
            const int named = PhaseFromName(name);
            // A name that states neither liquid nor solid leaves the entry simply condensed.
            return named == PHASE_LIQUID || named == PHASE_SOLID ? named : PHASE_CONDENSED;
        }
        default:
            return -1;
    }
}

bool AllZero(const double* a) {
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i)
        if (a[i] != 0.0) return false;
    return true;
}

// A count as Burcat writes it ("1.", " 12.", "-1."): a whole number, with or without its point.
bool ReadCount(std::string_view field, int& count) {
    const std::string_view text = Trim(field);
    // Blank counts are 0, so unused element fields are not an error.
    if (text.empty()) {
        count = 0;
        return true;
    }
    std::size_t used = 0;
    const double value = ParseDouble(text, &used);
    // The number must fill the whole trimmed field and equal its own floor: "12." gives 12, "1.5"
    // is refused. The limit also keeps the cast to int in range.
    if (used != text.size() || value != std::floor(value) || std::fabs(value) > 999) return false;
    count = static_cast<int>(value);
    return true;
}

// Columns 66-79: an optional source letter, then the molecular weight.
bool ReadStatedWeight(std::string_view field, double& weight) {
    std::string_view text = Trim(field);
    // With "B 28.01" the letter is dropped and 28.01 remains; no more than one letter is taken
    // off.
    if (!text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')))
        text = Trim(text.substr(1));
    std::size_t used = 0;
    weight = ParseDouble(text, &used);
    return !text.empty() && used == text.size() && weight > 0;
}

void ReadSet(const std::string* lines[3], const std::size_t (&at)[7][2], double* a) {
    for (int i = 0; i < 7; ++i) a[i] = ParseFortranDouble(Field(*lines[at[i][0]], at[i][1], 15));
}

}  // namespace

bool BurcatBlock::Read(std::istream& in, std::ostream* log) {
    std::string line1, line2, line3, line4;
    if (!ReadBlockLine(in, line1, log, true)) return false;
    if (line1[79] != '1') return Reject(log, "First line must contain '1' in 80 column.");
    name = std::string(Field(line1, 0, 18));
    // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0: the erase
    // empties the name and the next check refuses it.
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.empty() || name[0] == ' ') return Reject(log, "Specie name must start in column 1.");
    for (unsigned char c : name)
        if (c < 0x20 || c >= 0x7F) return Reject(log, "Invalid symbol detected in specie name.");
    phase = PhaseOf(line1[44], name);
    if (phase < 0) return Reject(log, "Invalid specie phase detected.");
    tlow = ParseDouble(Field(line1, 45, 10));
    thigh = ParseDouble(Field(line1, 55, 10));
    // Written as a negation so that a NaN bound, for which both comparisons are false, is refused
    // as well.
    if (!(tlow > 0 && thigh > tlow)) return Reject(log, "Invalid temperature interval detected.");

    comment = std::string(Trim(Field(line1, 18, 6)));
    composition.clear();
    charge = 0;
    bool point = false;
    for (std::size_t offset = 24; offset < 44; offset += 5) {
        // One point among the four counts is enough, even in a "0." whose element is skipped
        // below.
        point = point || Field(line1, offset + 2, 3).find('.') != std::string_view::npos;
        int count = 0;
        if (!ReadCount(Field(line1, offset + 2, 3), count))
            return Reject(log, "Element count is not a whole number.");
        if (count == 0) continue;
        bool electron = false;
        charge +=
            AddElementField(composition, Field(line1, offset, 2), std::to_string(count), &electron);
    }
    if (composition.empty()) return Reject(log, "Invalid specie composition.");
    if (!ReadStatedWeight(Field(line1, 65, 14), statedWeight))
        return Reject(log, "Columns 66-79 hold no molecular weight.");
    const double weight = MolecularWeight(composition);
    // The tolerance is relative: for a composition of weight 28.01 the stated weight may be off by
    // about 0.28.
    const bool weightAgrees = std::fabs(statedWeight - weight) <= kWeightTolerance * weight;
    if (!point) {
        // Chemkin-II writes whole counts without a point too: only a weight that is the
        // composition's and cannot be a common temperature tells the block apart.
        if (!weightAgrees)
            return Reject(log,
                          "Columns 66-79 do not hold the molecular weight of the composition.");
        // Text in columns 74-79 shows a number written past the common temperature field. With a
        // range of 200 to 6000, an agreeing weight of 28.01 lies outside it and is accepted, while
        // 250 kept within columns 66-73 is refused.
        const bool pastCommonTemperature = Trim(Field(line1, 73, 6)).size() > 0;
        if (statedWeight >= tlow && statedWeight <= thigh && !pastCommonTemperature)
            return Reject(log,
                          "Element counts carry no decimal point and columns 66-73 may hold a "
                          "common temperature.");
    }
    // Can only become true for counts with a point, since the branch above has already returned
    // for a disagreeing weight without one.
    weightMisprinted = !weightAgrees;

    if (!ReadBlockLine(in, line2, log, false) || !ReadBlockLine(in, line3, log, false) ||
        !ReadBlockLine(in, line4, log, false))
        return false;
    if (line2[79] != '2' || line3[79] != '3' || line4[79] != '4')
        return Reject(log, "All four lines must contain line number in 80 column.");
    const std::string* lines[3] = {&line2, &line3, &line4};
    static constexpr std::size_t kUpper[7][2] = {{0, 0},  {0, 15}, {0, 30}, {0, 45},
                                                 {0, 60}, {1, 0},  {1, 15}};
    static constexpr std::size_t kLower[7][2] = {{1, 30}, {1, 45}, {1, 60}, {2, 0},
                                                 {2, 15}, {2, 30}, {2, 45}};
    ReadSet(lines, kUpper, upper);
    ReadSet(lines, kLower, lower);
    for (int i = 0; i < 7; ++i)
        if (!std::isfinite(lower[i]) || !std::isfinite(upper[i]))
            return Reject(log, "A coefficient field holds no number.");
    if (AllZero(lower) && AllZero(upper)) return Reject(log, "Both coefficient sets are zero.");
    // Far more than the 80 columns a block needs; keeps the text within a binary record.
    constexpr std::size_t kKept = 255;
    // At most 4 x 255 characters and 3 line feeds, 1023 in all. Tabs are already blanks here, and
    // comment lines stepped over between the four are left out.
    text = line1.substr(0, kKept) + '\n' + line2.substr(0, kKept) + '\n' + line3.substr(0, kKept) +
           '\n' + line4.substr(0, kKept);
    return true;
}
