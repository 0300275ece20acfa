#include "engine/CommentDetector.h"

#include "engine/DetectorLines.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

namespace {
// Where the comment block last estimated ends; the engine lets one load in at a time.
std::streampos g_end = -1;
}  // namespace

int CommentDetector::Estimate(std::istream& in, std::ostream* log) {
    StreamRewindGuard guard(in);
    int lines = 0;
    std::string line;
    while (in.good()) {
        // Blank lines are stepped over like comments wherever they stand between blocks.
        const int c = in.peek();
        if (!DetectorLines::IsCommentCharacter(c) && c != ' ' && c != '\t' && c != '\r' &&
            c != '\n')
            break;
        const std::streampos start = in.tellg();
        if (!ReadTextLine(in, line)) break;
        if (!DetectorLines::IsCommentCharacter(c) && !DetectorLines::IsBlank(line)) {
            in.clear();
            in.seekg(start);
            break;
        }
        ++lines;
    }
    if (lines == 0) return 0;
    if (log) *log << "Comment detected.\n";
    g_end = TellBlockEnd(in);
    return 100000;
}

CGenericFactory* CommentDetector::Create(std::istream& in, int* error, std::ostream* log) {
    if (log) *log << "Skipping comment block.\n";
    SeekBlockEnd(in, g_end);
    if (error) *error = 0;
    return nullptr;
}

CGenericFactory* CommentDetector::Load(std::istream&, std::ostream*) {
    return nullptr;
}

const std::string& CommentDetector::Describe() {
    static const std::string text = "Comment detector";
    return text;
}
