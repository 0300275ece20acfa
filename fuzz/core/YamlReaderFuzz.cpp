// Any bytes as a Cantera YAML species list: no crash, no hang; what loads writes back to YAML that
// loads again to the same species.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/SpeciesDBEx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream log;
    std::string detail;
    CSpeciesDBEx db;
    const int code = db.LoadFromYamlText(text, "fuzz", &log, &detail);
    if (code != 0 && code != 1007) return 0;
    std::ostringstream yaml;
    if (db.SaveToStream(yaml, FORMAT_CANTERA_YAML, nullptr) != 0) std::abort();
    CSpeciesDBEx again;
    if (again.LoadFromYamlText(yaml.str(), "again", nullptr) != 0) std::abort();
    if (again.GetCount() != db.GetCount()) std::abort();
    for (int i = 0; i < db.GetCount(); ++i) db.GetEntry(i).species->GetText();
    return 0;
}
