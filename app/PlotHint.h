#pragma once

#include <cstdint>

class CSpecie;
struct SpeciesEntry;

/// @brief Codes of the notifications a document sends to its views; its selection's changes
/// come from the selection itself (CSpeciesSelection).
enum PlotHintCode : int {
    HINT_CONTENTS_CLEARED = 5000,
    HINT_TEMPERATURE = 5003,
    HINT_FLASH = 5004,
    HINT_SELECTION_MODE = 5005,
    HINT_SPECIE_COLOR = 5006,
    HINT_LOAD_FINISHED = 5007,
};

/// @brief What a document tells all its views about a change; read during the notification only.
/// Fields a code does not use are zero.
struct PlotHint {
    int code = 0;
    /// 0 flash, 1 trace.
    int selectionMode = 0;
    /// The species as the views know it (SpeciesEntry::identifier).
    const CSpecie* identifier = nullptr;
    /// 0x00BBGGRR
    std::uint32_t colour = 0;
    /// K
    double temperature = 0.0;
    const SpeciesEntry* entry = nullptr;
};
