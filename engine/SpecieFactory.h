#pragma once

#include <istream>
#include <ostream>
#include <string>

class CSpecie;

/// @brief The next species of a text stream through the loading engine, or null with the reason
/// in @p error (an engine code, or 3000 when the engine built something that is not a species).
///
/// The first call registers the THERMO header detector and the built-in species classes.
CSpecie* CreateSpecie(std::istream& in, int* error, std::ostream* log);

/// @brief The next species of a binary stream, or null.
CSpecie* LoadSpecie(std::istream& in, std::ostream* log);

/// @brief Registers the header detector and the built-in species classes once per process.
void RegisterSpecieClasses();

/// @brief The description of the class a species record belongs to ("Specie (Chemkin-II with two
/// temperature intervals)", ...): for a plug-in's record the plug-in's own description of its
/// class, and "Specie (plug-in class)" for a record of a class the engine never made.
const std::string& DescribeSpecie(const CSpecie& specie);
