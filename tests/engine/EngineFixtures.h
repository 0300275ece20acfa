#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SpecieFactory.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"
#include "species/Specie.h"

// A two-interval Chemkin block with the given name (at most 18 characters).
inline std::string ChemkinBlockNamed(const std::string& name) {
    std::string line1 =
        "                  T 1/99C   1H   4          G   300.000  5000.000 1000.00      1";
    line1.replace(0, name.size(), name);
    return line1 +
           "\n"
           "+1.80000000E+00+9.50000000E-03-3.30000000E-06+5.20000000E-10-3.00000000E-14    2\n"
           "-1.07060000E+04+1.55000000E+01+4.20000000E+00-3.00000000E-03+3.00000000E-05    3\n"
           "-2.50000000E-08+7.00000000E-12-1.02000000E+04-9.70000000E-01                   4\n";
}

// Sets the process-wide log level for one test and puts it back afterwards.
class LogModeScope {
public:
    explicit LogModeScope(int mode, bool skip = false)
        : m_mode(CGenericFactory::LogMode), m_skip(CGenericFactory::SkipUnrecognisedLines) {
        CGenericFactory::LogMode = mode;
        CGenericFactory::SkipUnrecognisedLines = skip;
    }
    ~LogModeScope() {
        CGenericFactory::LogMode = m_mode;
        CGenericFactory::SkipUnrecognisedLines = m_skip;
    }

private:
    int m_mode;
    bool m_skip;
};

// Loads @p text as a database; returns the code.
inline int LoadText(CSpeciesDBEx& db, const std::string& text, std::ostream* log = nullptr) {
    std::istringstream in(text);
    return db.LoadFromTextStream(in, "test.dat", log);
}

inline std::vector<std::string> Names(const CSpeciesDBEx& db) {
    std::vector<std::string> names;
    for (int i = 0; i < db.GetCount(); ++i) names.push_back(db.GetEntry(i).species->GetName());
    return names;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
