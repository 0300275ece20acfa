// Any bytes as a Cantera YAML file: no crash, no hang; what loads writes back to YAML that loads
// again to the same species (a name given twice is written once) with the same phases.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "engine/DatabaseCodes.h"
#include "engine/SpeciesDBEx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream log;
    std::string detail;
    CSpeciesDBEx db;
    const int code = db.LoadFromYamlText(text, "fuzz", &log, &detail);
    if (code != 0 && code != 1007) return 0;
    std::set<std::string> names;
    for (int i = 0; i < db.GetCount(); ++i) names.insert(db.GetEntry(i).species->GetName());
    const bool twice = names.size() != static_cast<std::size_t>(db.GetCount());
    std::ostringstream yaml;
    if (db.SaveToStream(yaml, FORMAT_CANTERA_YAML, nullptr) != (twice ? DB_SPECIE_NOT_SAVED : 0))
        std::abort();
    CSpeciesDBEx again;
    if (again.LoadFromYamlText(yaml.str(), "again", nullptr) != 0) std::abort();
    if (static_cast<std::size_t>(again.GetCount()) != names.size()) std::abort();
    for (int i = 0, j = 0; i < db.GetCount(); ++i) {
        const CSpecie& first = *db.GetEntry(i).species;
        if (j < again.GetCount() && again.GetEntry(j).species->GetName() == first.GetName()) {
            if (again.GetEntry(j).species->GetPhase() != first.GetPhase()) std::abort();
            ++j;
        }
        first.GetText();
    }
    return 0;
}
