#pragma once

#include <istream>
#include <ostream>
#include <string>

class CGenericFactory;

/// @brief Stops a text load that meets a zero byte: the stream is binary.
///
/// A loading-engine class that never produces an object.
class BinaryBlockDetector {
public:
    static int Estimate(std::istream& in, std::ostream* log);
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief Never matches binary data.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();
};
