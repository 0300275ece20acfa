#include "engine/EndOfDataDetector.h"

#include "engine/DetectorLines.h"
#include "engine/EngineCodes.h"
#include "engine/MechanismSectionDetector.h"
#include "engine/TextLoadReport.h"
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

CGenericFactory* EndOfDataDetector::Create(std::istream& in, int* error, std::ostream* log) {
    // In a mechanism file END closes a section, and the sections may come in any order: the text
    // goes on while another section follows, or once the file has shown itself a mechanism file.
    if (in.good()) {
        const std::streampos start = in.tellg();
        std::string line;
        ReadTextLine(in, line);
        const TextLoadReport* report = TextLoadReport::Active();
        if ((report && report->mechanism) || MechanismSectionDetector::SectionFollows(in)) {
            if (log) *log << "End of a section.\n";
            if (error) *error = 0;
            return nullptr;
        }
        in.clear();
        in.seekg(start);
    }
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
