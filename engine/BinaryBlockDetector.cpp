/*
 * Answers with a high estimate when the next byte of a stream is zero, and then, instead of
 * creating an object, reports ERR_BINARY_STREAM.
 */
#include "engine/BinaryBlockDetector.h"

#include "engine/EngineCodes.h"

int BinaryBlockDetector::Estimate(std::istream& in, std::ostream*) {
    if (!in.good()) return 0;
    const std::ios::iostate state = in.rdstate();
    // The byte is looked at, not taken; at the end peek gives EOF, which differs from 0.
    const int c = in.peek();
    in.clear(state);  // peeking at the end must not leave the end-of-file bit behind
    return c == 0 ? 10000 : 0;
}

CGenericFactory* BinaryBlockDetector::Create(std::istream&, int* error, std::ostream* log) {
    if (log) *log << "Provided stream is binary one (contains at least one zero byte).\n";
    if (error) *error = ERR_BINARY_STREAM;
    return nullptr;
}

CGenericFactory* BinaryBlockDetector::Load(std::istream&, std::ostream*) {
    return nullptr;
}

const std::string& BinaryBlockDetector::Describe() {
    static const std::string text = "Binary block detector";
    return text;
}
