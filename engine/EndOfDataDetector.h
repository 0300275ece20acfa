#pragma once

#include <istream>
#include <ostream>
#include <string>

class CGenericFactory;

/// @brief Stops the load at the end of the stream or at a line whose first word is END.
///
/// A loading-engine class that never produces an object.
class EndOfDataDetector {
public:
    static int Estimate(std::istream& in, std::ostream* log);
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief Never matches binary data.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();
};
