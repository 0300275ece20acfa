/*
 * Reads and writes fixed-column NASA blocks for records of one to three intervals. Estimate parses
 * into a local block, header first and then the intervals from the lowest up, and hands it to the
 * caller's storage only when the whole block fits; the first mismatch logs its reason and stops.
 * The Format functions build the same columns in reverse: FormatHeader writes a count of 1,
 * FormatInterval adds an interval, and SetIntervalCount corrects the digit when more follow. A
 * column changed on one side must change on the other.
 */
#include "species/NasaBlockReader.h"
#include "species/MemoryFault.h"

#include <cctype>
#include <cmath>
#include <exception>

#include "species/ChemkinBlockReader.h"
#include "species/NumberText.h"
#include "species/SpeciePhase.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {

constexpr std::string_view kLineCut = "!#\r\n";
// Five fields of 8 columns from offset 10 start at 10, 18, 26, 34 and 42 and end before column 50,
// ahead of the phase digit at 51 (offsets count from 0).
constexpr std::size_t kElementFields = 5;
constexpr std::size_t kElementOffset = 10;
constexpr std::size_t kElementWidth = 8;
constexpr int kCoefficientCount = 7;
constexpr int kExponents[] = {-2, -1, 0, 1, 2, 3, 4};

// Returns false so that a caller can log and reject in one statement; a null log is allowed.
bool Fail(std::ostream* log, std::string_view message) {
    if (log) *log << message << '\n';
    return false;
}

// Each tab becomes exactly one blank, so the line keeps its length and later columns keep their
// offsets.
void CutAndUntab(std::string& line) {
    const std::size_t cut = FindFirstOf(line, kLineCut);
    if (cut != std::string::npos) line.resize(cut);
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', tab))
        line[tab] = ' ';
}

// The early return matters because substr throws when the offset lies past the end; a line that
// ends inside the field gives a shorter view. The view points into the line and must not outlive
// it.
std::string_view Columns(const std::string& line, std::size_t offset, std::size_t width) {
    if (offset >= line.size()) return {};
    return std::string_view(line).substr(offset, width);
}

std::string TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : text.substr(0, last + 1));
}

// Valid for 1 to 3 only, a range Parse checks before it gets here.
std::string IntervalWord(int intervals) {
    static const char* const kWords[] = {"One", "Two", "Three"};
    return kWords[intervals - 1];
}

// Only one-interval blocks must declare a weight within 10 % of their composition's; blocks with
// more intervals need only declare a positive one.
bool WeightMatches(int intervals, double declared, const Composition& composition) {
    // For a computed weight of 18, a declared 19 is off by 0.056 and passes, while 20 is off by
    // 0.111 and fails.
    if (intervals > 1) return declared >= 1e-5;
    const double computed = MolecularWeight(composition);
    return !(std::fabs(declared - computed) / computed > 0.1);
}

// A number in fixed notation right-aligned in @p width columns. A value too large for the field
// gives up decimals, and then switches to scientific notation, rather than pushing every later
// column of the line out of place.
std::string FixedInWidth(double value, int decimals, std::size_t width) {
    // With width 10 and 3 decimals, 1234567.891 needs 11 characters, so it is written with 2
    // decimals as 1234567.89.
    for (int d = decimals; d >= 0; --d) {
        std::string text = FormatFixed(value, d);
        if (text.size() <= width) return PadLeft(std::move(text), width);
    }
    // With width 6, 10000000 does not fit in fixed notation; 1.0e+07 is still 7 characters, so it
    // ends as 1e+07 padded by one blank.
    for (int digits = static_cast<int>(width); digits >= 0; --digits) {
        std::string text = FormatScientific(value, digits);
        if (text.size() <= width) return PadLeft(std::move(text), width);
    }
    return std::string(width, ' ');
}

}  // namespace

bool NasaBlockReader::Estimate(std::istream& in, std::ostream* log, int intervals,
                               ParsedNasaBlock& storage) {
    try {
        StreamRewindGuard guard(in);
        ParsedNasaBlock block;
        if (!Parse(in, intervals, block, log)) return false;
        // The end must be taken while the guard is alive, since the stream is put back when the
        // guard goes out of scope.
        block.end = TellBlockEnd(in);
        storage = std::move(block);
        if (log) *log << "Match found.\n";
        return true;
    } catch (const std::exception&) {
        NoteMemoryFailure(log);
        return false;
    }
}

bool NasaBlockReader::Parse(std::istream& in, int intervals, ParsedNasaBlock& block,
                            std::ostream* log) {
    // Keeps the index inside the fixed intervals array and the word table.
    if (intervals < 1 || intervals > kMaxNasaIntervals) return Fail(log, "No match");
    if (!in.good()) return Fail(log, "No match: Incompatible format.");
    if (!ParseHeader(in, intervals, block, log)) return false;
    for (int k = 0; k < intervals; ++k)
        if (!ParseInterval(in, intervals, k, block, log)) return false;
    return true;
}

bool NasaBlockReader::ParseHeader(std::istream& in, int intervals, ParsedNasaBlock& block,
                                  std::ostream* log) {
    // Kept between calls: every class reads these lines at every block, and fresh strings
    // would cost an allocation each time.
    thread_local std::string lines[2];
    thread_local std::string line;
    for (int taken = 0; taken < 2;) {
        if (!in.good() || !ReadTextLine(in, line))
            return Fail(log, "No match: Incompatible format.");
        // A blank or comment line ahead of the name rejects the block, but between the name line
        // and the second line it is skipped.
        if (line.empty() || kLineCut.find(line[0]) != std::string_view::npos || IsBlankLine(line)) {
            if (taken == 0) return Fail(log, "No match: Stream does not contain compatible data.");
            continue;
        }
        CutAndUntab(line);
        // line[0] still exists after the cut, because a line starting with a cut character was
        // handled above.
        if (taken == 0 && !ChemkinBlockReader::StartsLikeName(line[0]))
            return Fail(log, "No match: Specie name can start with letters and '*(' only.");
        // Swapping instead of copying keeps the buffers of both strings in use.
        lines[taken++].swap(line);
    }
    const std::string& line1 = lines[0];
    const std::string& line2 = lines[1];
    // Every block of another interval count comes here: the message is made only to be logged.
    if (ParseInt(Columns(line2, 0, 2)) != intervals)
        return log ? Fail(log, "No match: Number of temperarture intervals must be equal to " +
                                   std::to_string(intervals) + ".")
                   : false;
    // Guarantees that the fixed index 51 below is valid. The length is taken after the cut, so a
    // comment mark before column 80 also makes the line too short.
    if (line2.size() < kLineWidth) return Fail(log, "No match: Incomplete data.");

    const std::string_view columns = Columns(line1, 0, kNameWidth);
    // Without a blank, find gives npos and the name takes all 24 columns.
    const std::string_view name = columns.substr(0, columns.find(' '));
    if (!ChemkinBlockReader::IsValidName(name))
        return Fail(log, "No match: Invalid symbol detected in specie name.");
    block.name = name;
    // The character that ended the name (its blank, or column 25) belongs to neither field.
    const std::size_t commentStart = name.size() + 1;
    if (commentStart < line1.size())
        block.comment = TrimRight(Columns(line1, commentStart, kLineWidth - commentStart));
    block.identification = TrimRight(Columns(line2, 3, 6));

    for (std::size_t i = 0; i < kElementFields; ++i) {
        const std::size_t offset = kElementOffset + kElementWidth * i;
        // The count is written "%6.2f"; its integer part up to 999 sits in the first three
        // of its six columns.
        block.charge += AddElementField(block.composition, Columns(line2, offset, 2),
                                        Columns(line2, offset + 2, 3));
    }
    if (block.composition.empty()) return Fail(log, "No match: Invalid specie composition.");
    block.phase = line2[51] == '0' ? PHASE_GAS : PHASE_CONDENSED;
    // Unreadable text parses as 0, which WeightMatches rejects for blocks of two or three
    // intervals.
    const double declared = ParseDouble(Columns(line2, 52, 13));
    if (!WeightMatches(intervals, declared, block.composition))
        return Fail(log, "No match: Declared specie weight does not match specie composition.");
    block.heatOfFormation = ParseDouble(Columns(line2, 65, 15));
    return true;
}

bool NasaBlockReader::ParseInterval(std::istream& in, int intervals, int index,
                                    ParsedNasaBlock& block, std::ostream* log) {
    thread_local std::string lines[3];
    thread_local std::string line;
    for (int taken = 0; taken < 3;) {
        if (!in.good() || !ReadTextLine(in, line))
            return Fail(log, IntervalWord(intervals) +
                                 " temperarture interval NASA specie detection failed.");
        if (IsBlankLine(line) || line[0] == '!' || line[0] == '/') continue;
        // Tested before the width, so that a short end line is reported as incomplete data.
        if (IsEndLine(line)) return Fail(log, "No match: Incomplete data.");
        CutAndUntab(line);
        if (line.size() < kLineWidth)
            return Fail(log, intervals == 1 ? "No match: Incomplete data."
                                            : "No match: Stream does not contain any more data.");
        // Only the first of the three lines carries the coefficient count and exponents. The seven
        // exponents fill columns 23 to 57, and just their integer parts are compared; the eighth
        // exponent column is not checked.
        if (taken == 0) {
            if (ParseInt(Columns(line, 22, 1)) != kCoefficientCount)
                return Fail(log,
                            "No match: Unsupported polynomial detected. Number of coefficients "
                            "nust be 7.");
            for (int e = 0; e < kCoefficientCount; ++e) {
                // Compared as doubles: a field such as 1e999 must not reach an int conversion.
                const double exponent = std::trunc(ParseDouble(Columns(line, 23 + 5 * e, 5)));
                if (exponent != kExponents[e])
                    return Fail(log, "No match: Unsupported polynomial detected.");
            }
        }
        lines[taken++].swap(line);
    }

    const double tlow = ParseDouble(Columns(lines[0], 1, 10));
    // The upper bound is read from all eleven of its columns: bounds such as 332.503 fill them,
    // and the last digit would otherwise be lost.
    const double thigh = ParseDouble(Columns(lines[0], 11, 11));
    if (index == 0) {
        // The negated form also rejects NaN, for which every comparison is false.
        if (!(tlow > 0.0 && tlow < thigh))
            return Fail(log, "No match: Invalid temperature interval detected.");
        block.tmin = tlow;
    } else {
        const double previous = block.intervals[index - 1].tmax;
        // After an upper bound of 1000, a start of 1005 is accepted and 1011 is not. The start is
        // not stored: the previous upper bound serves as the boundary.
        if (!(std::fabs(tlow - previous) <= 10.0))
            return Fail(log, "No match: Temperature intervals must be adjacent.");
        if (!(thigh > previous))
            return Fail(log, "No match: Invalid temperature interval detected.");
    }
    NasaIntervalFields& interval = block.intervals[index];
    interval.tmax = thigh;
    interval.enthalpyOffset = ParseDouble(Columns(lines[0], 65, 15));
    // Five 16-column numbers fill each 80-column line: a1 to a5 on the second, then a6, a7, the
    // unused value, b1 and b2 on the third.
    for (int i = 0; i < 5; ++i) {
        interval.set[i] = ParseFortranDouble(Columns(lines[1], 16 * i, 16));
        interval.set[5 + i] = ParseFortranDouble(Columns(lines[2], 16 * i, 16));
    }
    return true;
}

std::string NasaBlockReader::FormatCoefficient(double value) {
    std::string text = FormatScientific(value, 9);
    const std::size_t e = text.find('e');
    // An exponent part longer than 4 characters, such as e+100, would make a negative number 17
    // wide; 8 decimals bring it back to 16.
    if (e != std::string::npos && text.size() - e > 4) text = FormatScientific(value, 8);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return PadLeft(std::move(text), 16);
}

std::string NasaBlockReader::FormatHeader(const std::string& name, const std::string& comment,
                                          const std::string& identification,
                                          const Composition& composition, int phase, double weight,
                                          double heatOfFormation) {
    std::string text = PadRight(name + " " + comment, kLineWidth) + "\n";
    // Marker blanks, count and identification add up to 10 columns, where the element fields
    // begin.
    text += " 1 " + PadRight(identification, 6) + " ";
    std::size_t fields = 0;
    for (const auto& [element, count] : composition) {
        if (fields == kElementFields) break;
        text += PadRight(element->symbol, 2) + FixedInWidth(count, 2, 6);
        ++fields;
    }
    // Unused element fields are still written at full width, which keeps the phase digit at column
    // 51.
    for (; fields < kElementFields; ++fields) text += "    0.00";
    text += phase == PHASE_GAS ? " 0" : " 1";
    text += FixedInWidth(weight, 7, 13) + " " + FixedInWidth(heatOfFormation, 3, 14);
    text += "\n";
    return text;
}

std::string NasaBlockReader::FormatInterval(double tmin, double tmax, double enthalpyOffset,
                                            const double* set) {
    // The widths add up to the 80 columns ParseInterval demands: 1+10+11+1 for the bounds and
    // count, 8 times 5 for the exponents, 2 blanks and 15 for the offset.
    std::string text = " " + FixedInWidth(tmin, 3, 10) + FixedInWidth(tmax, 3, 11) + "7";
    for (int exponent : kExponents) text += PadLeft(FormatFixed(exponent, 1), 5);
    text += PadLeft(FormatFixed(0.0, 1), 5);
    text += "  " + FixedInWidth(enthalpyOffset, 3, 15) + "\n";
    for (int i = 0; i < 5; ++i) text += FormatCoefficient(set[i]);
    text += "\n";
    for (int i = 5; i < 10; ++i) text += FormatCoefficient(set[i]);
    // FixedInWidth may have fallen back to scientific notation with a lowercase e.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void NasaBlockReader::SetIntervalCount(std::string& text, int intervals) {
    // Column 2 of the second line; found from the line end rather than a fixed offset so that a
    // name line longer than 80 columns cannot move the digit into the comment.
    const std::size_t lineEnd = text.find('\n');
    // Text without a second line is left unchanged.
    if (lineEnd == std::string::npos || lineEnd + 2 >= text.size()) return;
    text[lineEnd + 2] = static_cast<char>('0' + intervals);
}
