// Any bytes as a table of Cp, S and H - H298; a table that reads is fitted, as the command does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/NasaFitter.h"
#include "app/ThermoTableReader.h"
#include "species/ElementTable.h"
#include "species/Specie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ThermoTable table;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string error = ThermoTableReader::ReadText(text, "fuzz.tsv", table);
    if (!error.empty()) {
        if (!table.rows.empty()) std::abort();  // a refused table keeps no rows
        return 0;
    }
    FitIdentity identity;
    identity.name = "FUZZ";
    identity.composition = {{FindElement("C"), 1}};
    for (FitKind kind : {FitKind::Nasa7, FitKind::Nasa9}) {
        FitSettings settings;
        settings.kind = kind;
        const FitResult result = NasaFitter(settings).FitTable(table, identity);
        // Either a record or a reason, never both nor neither.
        if (!result.record == result.error.empty()) std::abort();
        if (result.record) (void)result.record->GetText();
    }
    return 0;
}
