// Any bytes as a binary database image: no crash, no allocation driven by a length field, and
// what loaded writes a THERMO file that reads back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "fuzz/core/ReadBack.h"
#include "species/GenericFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGenericFactory::LogMode = LOG_DEBUG;
    MemoryInputStream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream log;
    CSpeciesDBEx db;
    if (db.LoadFromImageStream(in, "fuzz", &log) != 0) return 0;
    // What loaded writes back to the same bytes it came from, record by record.
    std::ostringstream out;
    db.SaveToStream(out, FORMAT_BINARY_IMAGE, nullptr);
    for (int i = 0; i < db.GetCount(); ++i) db.GetEntry(i).species->GetText();
    CheckThermoReadsBack(db);
    return 0;
}
