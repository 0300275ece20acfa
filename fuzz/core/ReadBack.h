#pragma once

#include <sstream>
#include <utility>
#include <vector>

#include "engine/DatabaseCodes.h"
#include "engine/DatabaseWriter.h"
#include "engine/EngineCodes.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"
#include "species/Specie.h"

// A THERMO file written from @p database loads again, whole, to the species it was written from:
// the same names and compositions in the same order, less those the writer refused.
inline void CheckThermoReadsBack(const CSpeciesDBEx& database) {
    std::vector<std::pair<std::string, Composition>> written;
    for (int i = 0; i < database.GetCount(); ++i) {
        const CSpecie& s = *database.GetEntry(i).species;
        if (DatabaseWriter::TextRefusal(s).empty())
            written.emplace_back(s.GetName(), *s.GetComposition());
    }
    std::ostringstream out;
    const int saved = database.SaveToStream(out, FORMAT_THERMO_TEXT, nullptr);
    if (saved != 0 && saved != DB_SPECIE_NOT_SAVED) __builtin_trap();
    if ((saved == 0) != (written.size() == static_cast<std::size_t>(database.GetCount())))
        __builtin_trap();

    CGenericFactory::SkipUnrecognisedLines = false;
    MemoryInputStream in(out.str());
    CSpeciesDBEx again;
    if (again.LoadFromTextStream(in, "again", nullptr) != 0) __builtin_trap();
    if (static_cast<std::size_t>(again.GetCount()) != written.size()) __builtin_trap();
    for (int i = 0; i < again.GetCount(); ++i) {
        const CSpecie& s = *again.GetEntry(i).species;
        if (s.GetName() != written[i].first || *s.GetComposition() != written[i].second)
            __builtin_trap();
    }
}
