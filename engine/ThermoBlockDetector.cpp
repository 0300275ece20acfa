#include "engine/ThermoBlockDetector.h"

#include <algorithm>
#include <cctype>

#include "engine/DetectorLines.h"
#include "species/NumberText.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {

// Where the header block last estimated ends; the engine lets one load in at a time.
std::streampos g_end = -1;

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
    if (!ContainsThermo(std::string_view(line).substr(0, cut))) return 0;
    if (log) *log << "Common thermo data detected.\n";
    const int numbers = ReadTextLine(in, line) ? CountNumbers(line) : 0;
    if (numbers < 3) {
        if (log) *log << "Extraction of common temperatures failed.\n";
        return 0;
    }
    g_end = TellBlockEnd(in);
    return numbers + 1;
}

CGenericFactory* ThermoBlockDetector::Create(std::istream& in, int* error, std::ostream* log) {
    if (log) *log << "Skipping general thermo block.\n";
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
