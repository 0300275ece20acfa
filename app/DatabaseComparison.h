#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/ComparisonRow.h"
#include "engine/SpeciesDBEx.h"

/// @brief Which species names occur in one of two databases but not in the other.
///
/// Only names are compared, without regard to case: species present in both under the same name
/// count as equal whatever their data. The species found are kept as clones in a difference
/// database that can be saved as THERMO text. Neither compared database is changed.
class DatabaseComparison {
public:
    /// @brief Compares @p first with @p second, replacing the rows and the difference database.
    ///
    /// Rows come unsorted: first the species missing in @p second in @p first's name order,
    /// then those missing in @p first in @p second's name order. Each entry of a name counts, so
    /// two entries "CH4" in @p first give two rows.
    void Compare(const CSpeciesDBEx& first, const CSpeciesDBEx& second);

    /// @brief The rows of the last comparison; empty before the first.
    const std::vector<ComparisonRow>& GetRows() const { return m_rows; }

    /// @brief Clones of the species of the last comparison, each with its entry's source name.
    const CSpeciesDBEx& GetDifference() const { return m_difference; }

    /// @brief Writes the difference database to @p path as THERMO text (the header alone when
    /// it is empty).
    /// @return 0, or the database's error code (its message also goes to @p log when given).
    int SaveDifference(const std::string& path, std::ostream* log = nullptr);

private:
    void AddMissing(const CSpeciesDBEx& from, const CSpeciesDBEx& other, bool fromIsFirst);

    std::vector<ComparisonRow> m_rows;
    CSpeciesDBEx m_difference;
};
