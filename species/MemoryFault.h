#pragma once

#include <iosfwd>

/// @brief For a class that caught an allocation failure: logs "Memory allocation failed." and
/// marks the loading engine's current request, which then ends with code 802 rather than taking
/// the failure for text (or a record) that no class recognises.
void NoteMemoryFailure(std::ostream* log);

/// @brief True when an allocation failed since the loading engine's current request began.
bool MemoryFailedInRequest();
