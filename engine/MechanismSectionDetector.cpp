#include "engine/MechanismSectionDetector.h"

#include <vector>

#include "engine/DetectorLines.h"
#include "engine/TextLoadReport.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {

// What the section last estimated holds and where it ends; the engine lets one load in at a time.
struct Section {
    DetectorLines::Section kind = DetectorLines::SECTION_NONE;
    std::vector<std::string> names;
    std::streampos end = -1;
};
Section g_section;

bool IsEndWord(std::string_view word) {
    return word.size() == 3 && (word[0] & ~0x20) == 'E' && (word[1] & ~0x20) == 'N' &&
           (word[2] & ~0x20) == 'D';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Adds the words of @p text to @p names (text between slashes, such as an element's atomic
// weight "/ 13.003 /", is no name); true when the word END closed the section.
bool TakeNames(std::string_view text, bool& inSlashes, std::vector<std::string>* names) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '/') {
            inSlashes = !inSlashes;
            ++i;
            continue;
        }
        if (IsSpace(text[i]) || inSlashes) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsSpace(text[end]) && text[end] != '/') ++end;
        const std::string_view word = text.substr(i, end - i);
        if (IsEndWord(word)) return true;
        if (names) names->emplace_back(word);
        i = end;
    }
    return false;
}

// False when the first word of the line at the stream position is certainly no section keyword,
// judged from its first characters; the stream is left where it was.
bool MayOpenSection(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    const std::streampos start = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (start == std::streampos(-1)) return true;
    char head[16];
    const std::streamsize got = buffer->sgetn(head, sizeof head);
    buffer->pubseekpos(start, std::ios::in);
    std::size_t i = 0;
    const std::size_t n = got > 0 ? static_cast<std::size_t>(got) : 0;
    while (i < n && (head[i] == ' ' || head[i] == '\t')) ++i;
    if (i == n) return n == sizeof head;  // blanks only so far: the full line decides
    std::size_t end = i;
    while (end < n && ((head[end] & ~0x20) >= 'A' && (head[end] & ~0x20) <= 'Z')) ++end;
    // The longest keyword, REACTIONS, has nine letters; a word of four to nine letters that ends
    // here, or runs to the end of what was looked at, may be one.
    const std::size_t letters = end - i;
    return letters >= 4 && letters <= 9 &&
           (end == n || head[end] == ' ' || head[end] == '\t' || head[end] == '\r' ||
            head[end] == '\n' || head[end] == '!' || head[end] == '/');
}

}  // namespace

int MechanismSectionDetector::Estimate(std::istream& in, std::ostream* log) {
    if (!in.good()) return 0;
    // Most lines are ruled out by their first characters without reading them: a species'
    // first line may begin as a section's may, so the start of its first word decides.
    const int c = in.peek();
    if (c != 'E' && c != 'e' && c != 'S' && c != 's' && c != 'R' && c != 'r' && c != ' ' &&
        c != '\t')
        return 0;
    if (!MayOpenSection(in)) return 0;
    StreamRewindGuard guard(in);
    thread_local std::string line;
    if (!ReadTextLine(in, line)) return 0;
    const DetectorLines::Section kind = DetectorLines::SectionOf(line);
    if (kind == DetectorLines::SECTION_NONE || kind == DetectorLines::SECTION_THERMO) return 0;

    Section section;
    section.kind = kind;
    std::vector<std::string>* names =
        kind == DetectorLines::SECTION_REACTIONS ? nullptr : &section.names;
    bool inSlashes = false;
    std::string_view rest(line);
    rest = rest.substr(rest.find(DetectorLines::FirstWord(rest)) +
                       DetectorLines::FirstWord(rest).size());
    bool ended = TakeNames(rest.substr(0, rest.find('!')), inSlashes, names);
    while (!ended && in.good()) {
        const std::streampos start = in.tellg();
        if (!ReadTextLine(in, line)) break;
        if (DetectorLines::SectionOf(line) != DetectorLines::SECTION_NONE) {
            // The next section begins: this one ended without END.
            in.clear();
            in.seekg(start);
            break;
        }
        const std::string_view text = std::string_view(line).substr(0, line.find('!'));
        if (kind == DetectorLines::SECTION_REACTIONS)
            ended = IsEndWord(DetectorLines::FirstWord(text));
        else
            ended = TakeNames(text, inSlashes, names);
    }
    section.end = TellBlockEnd(in);
    g_section = std::move(section);
    if (log) *log << "Mechanism section detected.\n";
    return 100000;
}

CGenericFactory* MechanismSectionDetector::Create(std::istream& in, int* error, std::ostream* log) {
    static const char* const kWords[] = {"", "ELEMENTS", "SPECIES", "THERMO", "REACTIONS"};
    if (log) *log << "Skipping " << kWords[g_section.kind] << " section.\n";
    if (TextLoadReport* report = TextLoadReport::Active()) {
        report->mechanism = true;
        std::vector<std::string>& declared = g_section.kind == DetectorLines::SECTION_ELEMENTS
                                                 ? report->declaredElements
                                                 : report->declaredSpecies;
        for (std::string& name : g_section.names) declared.push_back(std::move(name));
    }
    g_section.names.clear();
    SeekBlockEnd(in, g_section.end);
    if (error) *error = 0;
    return nullptr;
}

CGenericFactory* MechanismSectionDetector::Load(std::istream&, std::ostream*) {
    return nullptr;
}

const std::string& MechanismSectionDetector::Describe() {
    static const std::string text = "Mechanism section detector";
    return text;
}

bool MechanismSectionDetector::SectionFollows(std::istream& in) {
    if (!in.good()) return false;
    StreamRewindGuard guard(in);
    std::string line;
    while (in.good() && ReadTextLine(in, line)) {
        if (line.empty() || DetectorLines::IsCommentCharacter(line[0]) ||
            DetectorLines::IsBlank(line))
            continue;
        return DetectorLines::SectionOf(line) != DetectorLines::SECTION_NONE;
    }
    return false;
}
