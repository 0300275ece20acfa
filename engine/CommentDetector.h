#pragma once

#include <istream>
#include <ostream>
#include <string>

class CGenericFactory;

/// @brief Steps over comment lines (first character '!', '/', '.' or '#') and blank lines.
///
/// A loading-engine class that never produces an object.
class CommentDetector {
public:
    static int Estimate(std::istream& in, std::ostream* log);
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief Never matches binary data.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();
};
