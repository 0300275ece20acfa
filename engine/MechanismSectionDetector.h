#pragma once

#include <istream>
#include <ostream>
#include <string>

class CGenericFactory;

/// @brief Steps over the ELEMENTS, SPECIES and REACTIONS sections of a Chemkin mechanism file, so
/// that its THERMO section loads as a thermo file does.
///
/// A section runs from its keyword line to the word END, or to the line that opens the next
/// section, or to the end of the text. What the ELEMENTS and SPECIES sections declare goes to the
/// report of the running load (TextLoadReport). A loading-engine class that never produces an
/// object.
class MechanismSectionDetector {
public:
    /// @brief 100000 at a line that opens one of these sections, else 0.
    static int Estimate(std::istream& in, std::ostream* log);
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream* log);
    /// @brief Never matches binary data.
    static CGenericFactory* Load(std::istream& in, std::ostream* log);
    static const std::string& Describe();

    /// @brief True when the next line that is neither blank nor a comment opens a section of a
    /// mechanism file (its THERMO section included). The stream is left where it was.
    static bool SectionFollows(std::istream& in);
};
