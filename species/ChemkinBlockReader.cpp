/*
 * Takes apart and writes the fixed-column, four-line text block of a species. ReadLine prepares
 * each line and Field cuts columns out of it. ReadHeader must run before ReadBody, because it
 * finds out whether the common temperature runs into the fifth element field, which ReadBody then
 * leaves unread. A block of the wrong shape is answered with a message, while one of the right
 * shape with an unreadable field yields a fault reason, which NoteFault can pass to BlockFault
 * with the line's offset. FormatBlock goes the other way, from values to text.
 */
#include "species/ChemkinBlockReader.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "species/BlockFault.h"
#include "species/ElementTable.h"
#include "species/NumberText.h"
#include "species/SpeciePhase.h"
#include "species/TextLine.h"

namespace {

// A line that begins with one of these carries no data; ReadLine passes over it unless told to
// take any line.
bool EndsText(char c) {
    return c == '!' || c == '#' || c == '\r' || c == '\n';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Only blanks are stripped, so tabs must be turned into blanks beforehand. A text of blanks alone
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A whole count: an optional sign and digits, with a decimal point and zeros after them allowed
// ("1." as some writers put it). False for anything else.
bool ReadCount(std::string_view text, int& count) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    const std::size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked at each digit, so a long run of digits cannot overflow; 1000000 still passes and
        // 1000001 does not.
        if (value > 1000000) return false;
    }
    // Without a digit there is no count, so "+" and "." stop here. Further on, "-12." and "-12.00"
    // both give -12, but "1.5" is refused.
    if (i == start) return false;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size(); ++i)
            if (text[i] != '0') return false;
    if (i != text.size()) return false;
    count = static_cast<int>(negative ? -value : value);
    return true;
}

// Why an element cannot be added: unknown, or already there.
std::string AddElementSlowly(Composition& composition, std::string_view symbol, int count,
                             std::string* unknownSymbol);

// Adds one element and its count; empty, or why it cannot be added.
inline std::string AddElement(Composition& composition, std::string_view symbol, int count,
                              std::string* unknownSymbol) {
    // A zero count adds nothing, so even an unknown symbol passes with it.
    if (count == 0) return {};
    // The usual case costs one lookup and one insertion. If either fails, AddElementSlowly repeats
    // both to find out what to report.
    if (const Element* element = FindElement(symbol))
        if (composition.emplace(element, count).second) return {};
    return AddElementSlowly(composition, symbol, count, unknownSymbol);
}

std::string AddElementSlowly(Composition& composition, std::string_view symbol, int count,
                             std::string* unknownSymbol) {
    const Element* element = FindElement(symbol);
    if (!element) {
        if (unknownSymbol) *unknownSymbol = std::string(symbol);
        return "element " + Quoted(symbol) + " is not in the element table";
    }
    // emplace changes nothing when the element is present and hands back the existing entry to
    // compare. C with 2 and then 3 is reported with both counts; C with 2 twice is still refused,
    // as named twice.
    auto [it, added] = composition.emplace(element, count);
    if (!added && it->second != count)
        return "element " + element->symbol + " is given the counts " + std::to_string(it->second) +
               " and " + std::to_string(count);
    if (!added) return "element " + element->symbol + " is named twice";
    return {};
}

}  // namespace

// Passes over blank and comment lines unless takeAny is set, then requires the full width of the
// line it took. The lines passed over are added to consumed too, so that a caller can find this
// line again from the start of the block.
bool ChemkinBlockReader::ReadLine(std::istream& in, std::string& line, std::ostream* log,
                                  bool takeAny, int* consumed) {
    bool taken = false;
    while (in.good() && ReadTextLine(in, line)) {
        if (consumed) ++*consumed;
        if (takeAny || (!line.empty() && !EndsText(line[0]) && !IsBlankLine(line))) {
            taken = true;
            break;
        }
    }
    if (!taken || line.size() < kLineWidth) {
        if (log) *log << "No match: Line is too short.\n";
        return false;
    }
    // A tab counts as one column, so the fields after it keep their offsets.
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', tab))
        line[tab] = ' ';
    const std::size_t cut = FindFirstOf(line, "!#\r");
    // The line keeps its length, so fixed indexes such as [79] remain valid; a field in which the
    // comment begins ends at the '\0', where Field stops.
    if (cut != std::string::npos) line[cut] = '\0';
    return true;
}

// The view points into the line and is valid only while the line is unchanged. A line that ends
// inside the field gives a shorter view, and one that ends before it an empty view.
std::string_view ChemkinBlockReader::Field(const std::string& line, std::size_t offset,
                                           std::size_t width) {
    if (offset >= line.size()) return {};
    std::string_view field(line.data() + offset, std::min(width, line.size() - offset));
    return field.substr(0, field.find('\0'));
}

double ChemkinBlockReader::Coefficient(const std::string& line, std::size_t offset) {
    return ParseFortranDouble(Field(line, offset, 15));
}

void ChemkinBlockReader::ReadLowerSet(const std::string& line3, const std::string& line4,
                                      double* a) {
    a[0] = Coefficient(line3, 30);
    a[1] = Coefficient(line3, 45);
    a[2] = Coefficient(line3, 60);
    for (int i = 0; i < 4; ++i) a[3 + i] = Coefficient(line4, 15 * i);
}

void ChemkinBlockReader::ReadUpperSet(const std::string& line2, const std::string& line3,
                                      double* a) {
    for (int i = 0; i < 5; ++i) a[i] = Coefficient(line2, 15 * i);
    a[5] = Coefficient(line3, 0);
    a[6] = Coefficient(line3, 15);
}

// Stops at the first field that is not one number and returns the reason, or an empty text when
// all were read. After a failure a is only partly filled and must not be used as a set.
std::string ChemkinBlockReader::ReadSetStrictly(const std::string* const lines[3], bool upper,
                                                double* a, int& badLine) {
    // Line (0 for line 2 of the block) and offset of each coefficient of the set.
    static constexpr std::size_t kUpper[7][2] = {{0, 0},  {0, 15}, {0, 30}, {0, 45},
                                                 {0, 60}, {1, 0},  {1, 15}};
    static constexpr std::size_t kLower[7][2] = {{1, 30}, {1, 45}, {1, 60}, {2, 0},
                                                 {2, 15}, {2, 30}, {2, 45}};
    const auto& at = upper ? kUpper : kLower;
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i) {
        const std::string_view field = Field(*lines[at[i][0]], at[i][1], 15);
        if (ParseFortranField(field, a[i])) continue;
        badLine = static_cast<int>(at[i][0]) + 2;
        const std::size_t column = at[i][1] + 1;
        return "columns " + std::to_string(column) + "-" + std::to_string(column + 14) + " hold " +
               Quoted(field) +
               ", not one number (a field shifted by a column holds the end of one number and "
               "the start of the next)";
    }
    return {};
}

double ChemkinBlockReader::Sum(const double* a) {
    double sum = 0.0;
    for (int i = 0; i < ChemkinPolynomial::kCoefficients; ++i) sum += a[i];
    return sum;
}

bool ChemkinBlockReader::StartsLikeName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '(' || c == '*';
}

// The name ends at the first blank within its columns; the rest of them may hold comment text, as
// FormatBlock writes it.
std::string_view ChemkinBlockReader::Name(const std::string& line1) {
    const std::string_view columns = Field(line1, 0, kNameWidth);
    return columns.substr(0, columns.find(' '));
}

// char may be signed, in which case a byte of 128 or more would be negative and pass the test
// without the cast.
bool ChemkinBlockReader::IsValidName(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 128) return false;
    return true;
}

const char* ChemkinBlockReader::ReadHeader(const std::string& line1, ParsedChemkinBlock& block,
                                           const char* badPhase) {
    if (line1[79] != '1') return "First line must contain '1' in 80 column.";
    if (!StartsLikeName(line1[0])) return "Specie name can start with letters and '*(' only.";
    block.phase = PhaseOfLetter(line1[44]);
    if (block.phase < 0) return badPhase;
    block.tlow = ParseDouble(Field(line1, 45, 10));
    block.thigh = ParseDouble(Field(line1, 55, 10));
    block.tcommon = ParseDouble(Field(line1, 65, 8));
    // Digits that go on past column 73 belong to the common temperature ("  1000.000"), not to
    // an element field; they are read with it.
    auto isDigit = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    // With "  1000.000" from column 66 on, the eight columns of the temperature hold "  1000.0"
    // and the last "00" lies in the fifth element field. Digits in both columns 73 and 74 start
    // the scan, which ends after ten characters; as only blanks follow, the whole 1000.000 is
    // taken. If anything else follows, the eight-column value stands.
    const std::string_view tail = Field(line1, 65, 13);
    if (tail.size() > 8 && isDigit(tail[7]) && isDigit(tail[8])) {
        std::size_t end = 8;
        while (end < tail.size() && isDigit(tail[end])) ++end;
        if (tail.substr(end).find_first_not_of(' ') == std::string_view::npos) {
            block.tcommon = ParseDouble(tail.substr(0, end));
            // ReadBody hands this to ReadElements as skipFifth; otherwise the "00" would be
            // refused there as not being an element symbol.
            block.commonTemperatureSpills = true;
        }
    }
    return nullptr;
}

const char* ChemkinBlockReader::ReadName(const std::string& line1, ParsedChemkinBlock& block) {
    const std::string_view name = Name(line1);
    if (!IsValidName(name)) return "Invalid symbol detected in specie name.";
    block.name = name;
    return nullptr;
}

// A letter without a case of its own gives its upper-case code, so 'b' becomes 66. Anything but an
// ASCII letter gives -1, which ReadHeader refuses.
int ChemkinBlockReader::PhaseOfLetter(char letter) {
    if (!IsLetter(letter)) return -1;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'G':
            return PHASE_GAS;
        case 'L':
            return PHASE_LIQUID;
        case 'S':
            return PHASE_SOLID;
        case 'C':
            return PHASE_CONDENSED;
        case 'I':
            return PHASE_SURFACE;
        default:
            return std::toupper(static_cast<unsigned char>(letter));
    }
}

char ChemkinBlockReader::PhaseLetter(int phase) {
    static constexpr char kLetters[] = {'G', 'L', 'S', 'C', 'I'};
    // The index relies on the phase constants running from 0 in the order of kLetters.
    if (phase >= PHASE_GAS && phase <= PHASE_SURFACE) return kLetters[phase];
    // The letters above keep their own codes: as codes of their own they would not read back.
    if (IsPhaseLetterCode(phase) && PhaseOfLetter(static_cast<char>(phase)) == phase)
        return static_cast<char>(phase);
    // Zero means that no letter reads back as this phase. 71, the code of 'G', ends here, because
    // 'G' reads as PHASE_GAS.
    return 0;
}

// Each field has two columns for the symbol and three for the count; the fifth stands apart, after
// the temperatures. Reading stops at the first bad field, and the elements before it stay in the
// composition.
std::string ChemkinBlockReader::ReadElements(const std::string& line1, Composition& composition,
                                             std::string* unknownSymbol, bool skipFifth) {
    static constexpr std::size_t kOffsets[] = {24, 29, 34, 39, 73};
    int number = 0;
    for (std::size_t offset : kOffsets) {
        if (++number == 5 && skipFifth) break;
        const std::string_view field = Field(line1, offset, 5);
        const char a = field.size() > 0 ? field[0] : ' ';
        const char b = field.size() > 1 ? field[1] : ' ';
        const std::string_view countText = Trimmed(field.size() > 2 ? field.substr(2) : "");
        auto where = [&] {
            return "element field " + std::to_string(number) + " (columns " +
                   std::to_string(offset + 1) + "-" + std::to_string(offset + 5) + ") ";
        };
        // "C   1" and " C  1" both give C. "C1234" is refused because its second column is a
        // digit: the count is wider than its three columns.
        std::string_view symbol;
        if (IsLetter(a) && (IsLetter(b) || b == ' '))
            symbol = field.substr(0, b == ' ' ? 1 : 2);
        else if (a == ' ' && IsLetter(b))
            symbol = field.substr(1, 1);  // right-aligned
        else if (a != ' ' || b != ' ')
            return where() + "holds " + Quoted(field) +
                   ", not an element symbol and a count of at most three digits";
        int count = 0;
        // The usual count, digits right-aligned in three columns, read at once.
        if (countText.size() <= 3 && !countText.empty() && countText.back() >= '0' &&
            countText.back() <= '9' && countText.front() >= '0' && countText.front() <= '9') {
            // Another character between the first and last digit sends the text to ReadCount:
            // "1.0" is accepted there as 1, while "1 2" is refused.
            for (char digit : countText) {
                if (digit < '0' || digit > '9') {
                    count = -1;
                    break;
                }
                count = count * 10 + (digit - '0');
            }
            if (count < 0 && !ReadCount(countText, count))
                return where() + "holds " + Quoted(field) + ": " + Quoted(countText) +
                       " is not a whole count";
        } else if (!countText.empty() && !ReadCount(countText, count))
            return where() + "holds " + Quoted(field) + ": " + Quoted(countText) +
                   " is not a whole count";
        // A field that is blank, or holds only a zero count, is unused and may stand before a used
        // one.
        if (symbol.empty()) {
            if (count != 0)
                return where() + "holds " + Quoted(field) + ", a count without a symbol";
            continue;
        }
        if (std::string fault = AddElement(composition, symbol, count, unknownSymbol);
            !fault.empty())
            return where() + "holds " + Quoted(field) + ": " + fault;
    }
    return {};
}

const char* ChemkinBlockReader::ReadBody(std::istream& in, const std::string& line1,
                                         std::string* const lines[3], ParsedChemkinBlock& block,
                                         std::ostream* log, BodyFault& fault) {
    fault.reason =
        ReadElements(line1, block.composition, &fault.symbol, block.commonTemperatureSpills);
    int read = 1;
    if (ContinuesComposition(line1)) {
        int extra = 0, bad = 0;
        std::string extended =
            ReadExtendedComposition(in, block.composition, extra, bad, &fault.symbol);
        if (fault.reason.empty() && !extended.empty()) {
            fault.reason = std::move(extended);
            fault.line = 1 + bad;
        }
        read += extra;
    }
    // An empty composition is refused here only when no fault accounts for it.
    if (fault.reason.empty() && block.composition.empty()) return "Invalid specie composition.";
    for (int k = 0; k < 3; ++k) {
        // ReadLine has already given the log its reason, so the message is empty.
        if (!ReadLine(in, *lines[k], log, false, &read)) return "";
        fault.at[k] = read - 1;
    }
    if ((*lines[0])[79] != '2' || (*lines[1])[79] != '3' || (*lines[2])[79] != '4')
        return "All four lines must contain line number in 80 column.";
    return nullptr;
}

bool ChemkinBlockReader::ContinuesComposition(const std::string& line1) {
    // A comment cut off by ReadLine ends the line here; without one, find gives npos and the size
    // is the smaller. The '&' counts only beyond the record's own columns, and blanks after it are
    // ignored.
    std::size_t end = std::min(line1.size(), line1.find('\0'));
    while (end > kLineWidth && (line1[end - 1] == ' ' || line1[end - 1] == '\r')) --end;
    return end > kLineWidth && line1[end - 1] == '&';
}

std::string ChemkinBlockReader::ReadExtendedComposition(std::istream& in, Composition& composition,
                                                        int& lines, int& badLine,
                                                        std::string* unknownSymbol) {
    // More lines than the element table has elements cannot be a composition.
    constexpr int kMaxLines = 100;
    thread_local std::string line;
    Composition extended;
    for (lines = 0; lines < kMaxLines;) {
        badLine = lines;
        if (!in.good() || !ReadTextLine(in, line))
            return "the composition line after it is missing";
        ++lines;
        std::string_view text(line);
        text = text.substr(0, FindFirstOf(text, "!\r"));
        // The views below point into this copy, so it must not change while the pairs are being
        // read.
        std::string words(text);
        for (char& c : words)
            if (c == '\t') c = ' ';
        std::string_view rest = Trimmed(words);
        const bool more = !rest.empty() && rest.back() == '&';
        if (more) rest = Trimmed(rest.substr(0, rest.size() - 1));
        // Each round takes one symbol and one count: "C 10 H 22 &" has lost its '&' by now and
        // gives C 10, then H 22. A pair cannot be split between two lines, because a symbol at the
        // end of a line has no count.
        while (!rest.empty()) {
            const std::size_t symbolEnd = std::min(rest.size(), rest.find(' '));
            const std::string_view symbol = rest.substr(0, symbolEnd);
            rest = Trimmed(rest.substr(symbolEnd));
            const std::size_t countEnd = std::min(rest.size(), rest.find(' '));
            const std::string_view countText = rest.substr(0, countEnd);
            rest = Trimmed(rest.substr(countEnd));
            int count = 0;
            if (symbol.size() > 2 || !IsLetter(symbol[0]) ||
                (symbol.size() == 2 && !IsLetter(symbol[1])))
                return "the composition line holds " + Quoted(symbol) + ", not an element symbol";
            if (countText.empty() || !ReadCount(countText, count))
                return "the composition line gives element " + Quoted(symbol) +
                       (countText.empty()
                            ? std::string(" no count")
                            : " the count " + Quoted(countText) + ", not a whole number");
            if (std::string fault = AddElement(extended, symbol, count, unknownSymbol);
                !fault.empty())
                return "the composition line: " + fault;
        }
        if (!more) break;
    }
    // The fields of line 1 and the composition line may both name an element, alike.
    for (const auto& [element, count] : extended) {
        auto [it, added] = composition.emplace(element, count);
        if (!added && it->second != count)
            return "element " + element->symbol + " has the count " + std::to_string(it->second) +
                   " in the fields of line 1 and " + std::to_string(count) +
                   " on the composition line";
    }
    return {};
}

int ChemkinBlockReader::ChargeOf(const Composition& composition) {
    const auto it = composition.find(FindElement("E"));
    return it == composition.end() ? 0 : it->second;
}

// Finds the offset of a faulty line by going back to start and reading index lines, comments and
// blanks included; index 2 gives the start of the third line. The stream is left there, so a
// caller that needs another position must seek again. Without a known start nothing is noted.
void ChemkinBlockReader::NoteFault(std::istream& in, std::streampos start, int index,
                                   std::string reason, std::string symbol) {
    if (start == std::streampos(-1)) return;
    // Reading the block may have run into the end of the stream, and seekg does nothing while
    // failbit is set.
    in.clear();
    in.seekg(start);
    thread_local std::string skipped;
    for (int i = 0; i < index && ReadTextLine(in, skipped); ++i) {
    }
    // tellg gives -1 on a failed stream, so a failure met while skipping lines is cleared first.
    in.clear();
    BlockFault::Note(static_cast<std::streamoff>(in.tellg()), std::move(reason), std::move(symbol));
}

std::string ChemkinBlockReader::FormatCoefficient(double value) {
    std::string text = FormatScientific(value, 8);
    const std::size_t e = text.find('e');
    // An exponent such as e+100 takes five characters instead of the four of e+05, so one digit is
    // given up to stay within the 15 columns.
    if (e != std::string::npos && text.size() - e > 4) text = FormatScientific(value, 7);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text[0] != '-') text.insert(0, 1, '+');
    return PadLeft(std::move(text), 15);
}

std::string ChemkinBlockReader::FormatBlock(const std::string& name, const std::string& comment,
                                            int phase, double tmin, double tmax, double tcommon,
                                            const Composition& composition, const double* lower,
                                            const double* upper) {
    std::string text;
    text.reserve(4 * kLineWidth);  // one allocation for the block's four lines
    // A comment of seven or more characters does not fit the six columns kept for it, so it
    // follows the name after one blank, where Name stops.
    text += comment.size() >= 7 ? PadRight(name + " " + comment, 24)
                                : PadRight(name, kNameWidth) + PadRight(comment, 6);
    const char letter = PhaseLetter(phase);
    auto writeRange = [&] {
        if (letter) text += letter;
        text += PadLeft(FormatGeneral(tmin), 10);
        text += PadLeft(FormatGeneral(tmax), 10);
        text += PadLeft(FormatGeneral(tcommon), 8);
    };
    std::size_t field = 0;
    for (const auto& [element, count] : composition) {
        if (field == 5) break;
        // The fifth field stands after the temperatures, so these are written before it. With
        // fewer than five elements they are written after the loop instead, so they appear once in
        // either case.
        if (field == 4) writeRange();
        std::string symbol = element->symbol;
        for (char& c : symbol) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text += PadRight(symbol, 2) + PadLeft(std::to_string(count), 3);
        ++field;
    }
    for (; field < 4; ++field) text += "     ";
    if (composition.size() < 5) {
        writeRange();
        text += "     ";
    }
    text += " 1";
    // More elements than five fields hold: the whole composition, in free form, on a line of its
    // own after line 1, which ends in '&' to say so.
    if (composition.size() > 5) {
        text += "&\n";
        // The elements already in the fields are listed again; ReadExtendedComposition accepts
        // them because their counts agree.
        for (const auto& [element, count] : composition)
            text += element->symbol + " " + std::to_string(count) + " ";
        text.pop_back();
    }
    text += '\n';

    // Five fields of 15 columns and the five characters after them put the '2' in column 80.
    for (int i = 0; i < 5; ++i) text += FormatCoefficient(upper[i]);
    text += "    2\n";
    text += FormatCoefficient(upper[5]) + FormatCoefficient(upper[6]);
    for (int i = 0; i < 3; ++i) text += FormatCoefficient(lower[i]);
    text += "    3\n";
    for (int i = 3; i < 7; ++i) text += FormatCoefficient(lower[i]);
    // Four coefficients fill 60 columns, and 19 blanks bring the '4' to column 80, where ReadBody
    // looks for it.
    text += std::string(19, ' ') + "4";
    return text;
}
