#pragma once

#include <limits>
#include <vector>

#include "app/ValueComparisonRow.h"

class CSpecie;
class CSpeciesDBEx;

/// @brief How the records of two databases find each other.
enum ValueMatch {
    /// Same name, without regard to case; a partner spelt alike, when there is one, is the only
    /// one.
    MATCH_NAME = 0,
    /// Same element counts (electrons included) and the same phase, so that "CH4" meets
    /// "METHANE"; within such a group records of the same name pair first, and the others pair
    /// each with each.
    MATCH_FORMULA = 1,
};

/// @brief The quantities compared, in the order of their columns.
enum ValueQuantity {
    QUANTITY_CP = 0,  ///< J/(mol K)
    QUANTITY_H = 1,   ///< kJ/mol
    QUANTITY_S = 2,   ///< J/(mol K)
    QUANTITY_G = 3,   ///< kJ/mol
};

/// @brief Compares the values of the species two databases share.
///
/// Each pair of records is evaluated through the records' own functions over their common
/// temperature range, limited to the window [from, to], at every whole kelvin and at both ends.
/// A name held more than once pairs every record of it with every partner; each such name is
/// labelled (ValueComparisonRow::nameA). Neither database is changed.
class ValueComparison {
public:
    struct Options {
        ValueMatch match = MATCH_NAME;
        double from = 0.0;
        double to = std::numeric_limits<double>::infinity();
    };

    ValueComparison() = default;
    explicit ValueComparison(const Options& options) : m_options(options) {}

    /// @brief One row per pair of records, A's records in name order, each followed by its
    /// partners in B's name order.
    std::vector<ValueComparisonRow> Compare(const CSpeciesDBEx& a, const CSpeciesDBEx& b) const;

    /// @brief Fills the deviations of @p row for the records @p a and @p b.
    void Evaluate(const CSpecie& a, const CSpecie& b, ValueComparisonRow& row) const;

    /// @brief The common range of @p a and @p b inside the window; false when there is none (the
    /// records' ranges must overlap by more than a point).
    bool CommonRange(const CSpecie& a, const CSpecie& b, double& tmin, double& tmax) const;

    /// @brief Orders rows by the largest relative Cp deviation, largest first; rows without a
    /// common range last. Equal rows keep their order.
    static void SortByRelativeCp(std::vector<ValueComparisonRow>& rows);

    /// @brief @p quantity of @p species at @p t (K) in the units of the deviations, from the
    /// record's own functions.
    static double Value(const CSpecie& species, ValueQuantity quantity, double t);

    const Options& GetOptions() const { return m_options; }

private:
    Options m_options;
};
