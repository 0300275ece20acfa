#pragma once

#include <ostream>
#include <string>
#include <vector>

class CSpecie;

/// @brief Writes species as a Cantera YAML file that Cantera opens as it stands.
///
/// The file holds a phases section with one ideal-gas phase ("gas") of the gas species and their
/// elements, and a species list. Every species becomes an entry with its name, composition and
/// thermo: a Chemkin record as model NASA7 (temperature ranges [Tmin, Tmid, Tmax], or [Tmin,
/// Tmax] for a one-interval record, and seven coefficients per range), a NASA record as model
/// NASA9 (its interval bounds and nine coefficients per interval: a1..a7, b1, b2), and its note.
/// A species that is not a gas stays in the list, outside the gas phase, with its phase under
/// the key CanteraPhases::kPhaseKey, which Cantera keeps and ignores. Numbers are written so that
/// they read back to the same doubles.
class CanteraYamlWriter {
public:
    /// @brief A species to write, and the note to write for it when its record holds only part
    /// of the note it was read with (null: the record's own, NoteOf).
    struct Item {
        const CSpecie* species;
        const std::string* note = nullptr;
    };

    /// @brief Writes the phases and one entry per species of @p species, in that order.
    ///
    /// A record of a layout that has no Cantera thermo model, and a species whose name was
    /// written before (Cantera refuses a file that defines a name twice), are not written: each
    /// gets a line in @p log and is counted in @p refused, which the caller turns into its
    /// verdict (the log may be absent, and its lines are not the count).
    /// @return false when the stream failed.
    static bool Write(std::ostream& out, const std::vector<Item>& species, std::ostream* log,
                      int* refused);
    /// @brief Write for records with their own notes.
    static bool Write(std::ostream& out, const std::vector<const CSpecie*>& species,
                      std::ostream* log, int* refused);
    /// @brief The note written for a record of its own: the comment of a Chemkin record; the
    /// comment and the identification code in brackets of a NASA record.
    static std::string NoteOf(const CSpecie& specie);
};
