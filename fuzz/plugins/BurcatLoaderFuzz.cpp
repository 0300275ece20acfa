// Any text through the loading engine with the Burcat plug-in's class registered as the plug-in
// loader registers it, and the binary image of what loaded read back: no crash, no hang. What
// loaded writes to Cantera YAML that loads again, a species for each name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "BurcatSpecie.h"
#include "engine/DatabaseCodes.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered =
        CGenericFactory::RegisterPluginClass(CBurcatSpecie::Estimate, CBurcatSpecie::Create,
                                             CBurcatSpecie::Load, CBurcatSpecie::Describe) == 0;
    if (size == 0 || !registered) return 0;
    CGenericFactory::LogMode = data[0] % 3;
    CGenericFactory::SkipUnrecognisedLines = (data[0] & 4) != 0;
    MemoryInputStream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::ostringstream log;
    CSpeciesDBEx db;
    db.LoadFromTextStream(in, "fuzz", &log);
    for (int i = 0; i < db.GetCount(); ++i) {
        const CSpecie& s = *db.GetEntry(i).species;
        double tmin, tmax;
        s.GetTemperatureRange(tmin, tmax);
        s.GetCpR(tmin);
        s.GetSR(tmax);
        s.GetCompositionText();
    }
    std::stringstream image;
    db.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr);
    CSpeciesDBEx back;
    back.LoadFromImageStream(image, "image", nullptr);
    std::ostringstream text;
    db.SaveToStream(text, FORMAT_THERMO_TEXT, nullptr);

    std::set<std::string> names;
    for (int i = 0; i < db.GetCount(); ++i) names.insert(db.GetEntry(i).species->GetName());
    std::ostringstream yaml;
    const int saved = db.SaveToStream(yaml, FORMAT_CANTERA_YAML, nullptr);
    if (saved != 0 && saved != DB_SPECIE_NOT_SAVED) std::abort();
    CSpeciesDBEx again;
    if (again.LoadFromYamlText(yaml.str(), "again", nullptr) != 0) std::abort();
    if (static_cast<std::size_t>(again.GetCount()) != names.size()) std::abort();
    return 0;
}
