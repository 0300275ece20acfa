#include "engine/EndOfDataDetector.h"

#include "engine/DetectorLines.h"
#include "engine/EngineCodes.h"
#include "species/GenericFactory.h"
#include "species/StreamRewindGuard.h"
#include "species/TextLine.h"

int EndOfDataDetector::Estimate(std::istream& in, std::ostream* log) {
    if (!in.good()) return in.eof() ? 100000 : 0;
    StreamRewindGuard guard(in);
    const int c = in.peek();
    if (c == std::char_traits<char>::eof()) return 100000;
    // Only a line whose first word is END can end the data; most lines are ruled out by their
    // first character without reading them.
    if (c != 'E' && c != 'e' && c != ' ' && c != '\t') return 0;
    thread_local std::string line;  // reused: read at nearly every block
    if (!ReadTextLine(in, line) || !IsEndLine(line)) return 0;
    if (log) *log << "End of data detected.\n";
    return 100000;
}

CGenericFactory* EndOfDataDetector::Create(std::istream&, int* error, std::ostream* log) {
    const int code = CGenericFactory::ReportError(ERR_END_OF_DATA, log);
    if (error) *error = code;
    return nullptr;
}

CGenericFactory* EndOfDataDetector::Load(std::istream&, std::ostream*) {
    return nullptr;
}

const std::string& EndOfDataDetector::Describe() {
    static const std::string text = "End of data detector";
    return text;
}
