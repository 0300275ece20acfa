// Any text through the whole loading engine: no crash, no hang, whatever the bytes; what loaded
// writes a THERMO file that reads back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "fuzz/core/ReadBack.h"
#include "species/GenericFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the regime: log level and smart loading.
    CGenericFactory::LogMode = data[0] % 3;
    CGenericFactory::SkipUnrecognisedLines = (data[0] & 4) != 0;
    MemoryInputStream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::ostringstream log;
    CSpeciesDBEx db;
    db.LoadFromTextStream(in, "fuzz", &log);
    // Whatever loaded must also write and evaluate.
    for (int i = 0; i < db.GetCount(); ++i) {
        const CSpecie& s = *db.GetEntry(i).species;
        double tmin, tmax;
        s.GetTemperatureRange(tmin, tmax);
        s.GetCpR(tmin);
        s.GetText();
        s.GetCompositionText();
    }
    std::ostringstream out;
    db.SaveToStream(out, FORMAT_THERMO_TEXT, nullptr);
    db.SaveToStream(out, FORMAT_CHEMKIN_INPUT, nullptr);
    CheckThermoReadsBack(db);
    return 0;
}
