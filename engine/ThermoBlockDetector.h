#pragma once

#include <istream>
#include <ostream>
#include <string>

class CGenericFactory;

/// @brief Steps over the THERMO header line and the line of common temperatures after it.
///
/// A loading-engine class that never produces an object.
class ThermoBlockDetector {
public:
    static int Estimate(std::istream& in, std::ostream* log);
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief Never matches binary data.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();
};
