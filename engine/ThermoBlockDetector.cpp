#include "engine/ThermoBlockDetector.h"

#include <algorithm>
#include <cctype>

#include "engine/DetectorLines.h"
#include "engine/TextLoadReport.h"
#include "species/NumberText.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {

// Where the header block last estimated ends, and whether it said ALL; the engine lets one load in
// at a time.
std::streampos g_end = -1;
bool g_all = false;

bool ContainsAll(std::string_view line) {
    for (std::size_t i = 0; i + 3 <= line.size(); ++i)
        if ((line[i] & ~0x20) == 'A' && (line[i + 1] & ~0x20) == 'L' &&
            (line[i + 2] & ~0x20) == 'L' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t') &&
            (i + 3 == line.size() || line[i + 3] == ' ' || line[i + 3] == '\t' ||
             line[i + 3] == '\r'))
            return true;
    return false;
}

bool ContainsThermo(std::string_view line) {
    static const std::string_view word = "thermo";
    auto it = std::search(line.begin(), line.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return it != line.end();
}

// How many numbers (at most four) stand at the start of the line, separated by white space.
int CountNumbers(std::string_view line) {
    int count = 0;
    for (; count < 4; ++count) {
        std::size_t used = 0;
        ParseDouble(line, &used);
        if (used == 0) break;
        line.remove_prefix(used);
    }
    return count;
}

}  // namespace

int ThermoBlockDetector::Estimate(std::istream& in, std::ostream* log) {
    if (!in.good()) return 0;
    StreamRewindGuard guard(in);
    thread_local std::string line;  // reused: read at every block
    if (!ReadTextLine(in, line)) return 0;
    const std::size_t cut =
        std::find_if(line.begin(), line.end(), DetectorLines::IsCommentCharacter) - line.begin();
    const std::string_view header = std::string_view(line).substr(0, cut);
    // THERMO, THERM (a mechanism file's short form) or a line that names thermo data.
    const std::size_t first = header.find_first_not_of(" \t");
    const bool keyword = first != std::string_view::npos && (header[first] & ~0x20) == 'T' &&
                         DetectorLines::SectionOf(header) == DetectorLines::SECTION_THERMO;
    if (!keyword && !ContainsThermo(header)) return 0;
    if (log) *log << "Common thermo data detected.\n";
    const bool all = ContainsAll(header);
    const std::streampos afterHeader = TellBlockEnd(in);
    const int numbers = ReadTextLine(in, line) ? CountNumbers(line) : 0;
    // A mechanism file's THERMO keyword may stand without the line of temperatures: the data
    // follows at once.
    if (numbers == 0 && keyword) {
        g_end = afterHeader;
        g_all = all;
        return 4;
    }
    if (numbers < 3) {
        if (log) *log << "Extraction of common temperatures failed.\n";
        return 0;
    }
    g_end = TellBlockEnd(in);
    g_all = all;
    return numbers + 1;
}

CGenericFactory* ThermoBlockDetector::Create(std::istream& in, int* error, std::ostream* log) {
    if (log) *log << "Skipping general thermo block.\n";
    if (TextLoadReport* report = TextLoadReport::Active()) {
        report->thermoHeader = true;
        report->thermoAll = report->thermoAll || g_all;
    }
    SeekBlockEnd(in, g_end);
    if (error) *error = 0;
    return nullptr;
}

CGenericFactory* ThermoBlockDetector::Load(std::istream&, std::ostream*) {
    return nullptr;
}

const std::string& ThermoBlockDetector::Describe() {
    static const std::string text = "Thermo block detector";
    return text;
}
