#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/ValueComparison.h"

/// @brief The value comparison of one reference database with one or more others, arranged as
/// a table: a line per record of the reference and a column group per other database.
///
/// A reference record with several partners in one database (a name held twice) takes as many
/// lines, its partners in the other databases side by side in the order they come; a group left
/// without a partner on a line stays empty. Records that no other database shares take no line.
class ValueComparisonTable {
public:
    /// @brief The columns of one group, as a header names them.
    static const std::vector<std::string>& GroupColumns();

    struct Line {
        /// Per other database, the index of its row (Rows), or -1.
        std::vector<int> rows;
        /// The largest relative Cp deviation of the line's rows; -1 when none has a common range.
        double relativeCp = -1.0;
    };

    /// @brief Compares @p reference with each of @p others, replacing what was there; the lines
    /// come sorted by their largest relative Cp deviation, largest first.
    void Build(const CSpeciesDBEx& reference, const std::vector<const CSpeciesDBEx*>& others,
               const ValueComparison& comparison);

    int Others() const { return static_cast<int>(m_rows.size()); }
    const std::vector<ValueComparisonRow>& Rows(int other) const {
        return m_rows[static_cast<std::size_t>(other)];
    }
    const std::vector<Line>& Lines() const { return m_lines; }
    /// @brief The row of @p other on @p line, or null.
    const ValueComparisonRow* Row(const Line& line, int other) const;
    /// @brief The labelled name of the line's reference record.
    const std::string& ReferenceName(const Line& line) const;

    /// @brief name_A, then each group's columns; with more than one other database the groups'
    /// columns are told apart by the number of the database: name_B1, Tmin_B1, ..., name_B2, ...
    std::vector<std::string> Header() const;
    /// @brief The texts of a line, in the order of Header; numbers that are not there are empty.
    std::vector<std::string> Fields(const Line& line) const;
    /// @brief The header and every line, tab-separated, lines ending in LF.
    /// @return false when the stream failed.
    bool WriteTsv(std::ostream& out) const;

    /// @brief The numbers of a row in the order of its group's columns after name_B.
    static std::vector<double> Numbers(const ValueComparisonRow& row);
    /// @brief A number as the table shows it: six significant digits, empty for NaN.
    static std::string Number(double value);

private:
    std::vector<std::vector<ValueComparisonRow>> m_rows;
    std::vector<Line> m_lines;
};
