/*
 * Joins the comparisons of one reference database with several others into a table and writes it
 * as tab-separated text. Build fills m_rows with one row list per other database, then m_lines
 * with indices into those lists, so a line means something only together with the rows of the same
 * Build. Row turns such an index back into a row, and the header and field texts are put together
 * from it on demand. Header, Fields and Numbers all rely on the column order of GroupColumns.
 */
#include "app/ValueComparisonTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/SpeciesDBEx.h"
#include "species/NumberText.h"

const std::vector<std::string>& ValueComparisonTable::GroupColumns() {
    static const std::vector<std::string> columns = {
        "name_B", "Tmin", "Tmax", "dCp",  "T_dCp", "dH",    "T_dH",
        "dS",     "T_dS", "dG",   "T_dG", "dH298", "dS298",
    };
    return columns;
}

// The order must match GroupColumns after name_B, since Fields places these values by position
// alone.
std::vector<double> ValueComparisonTable::Numbers(const ValueComparisonRow& row) {
    return {row.tmin,    row.tmax,          row.cp.value, row.cp.temperature,
            row.h.value, row.h.temperature, row.s.value,  row.s.temperature,
            row.g.value, row.g.temperature, row.h298,     row.s298};
}

std::string ValueComparisonTable::Number(double value) {
    return std::isnan(value) ? std::string() : FormatGeneral(value, 6);
}

void ValueComparisonTable::Build(const CSpeciesDBEx& reference,
                                 const std::vector<const CSpeciesDBEx*>& others,
                                 const ValueComparison& comparison) {
    m_rows.clear();
    m_lines.clear();
    const std::size_t groups = others.size();
    // The rows of each reference record, per other database.
    std::unordered_map<const SpeciesEntry*, std::vector<std::vector<int>>> byRecord;
    for (std::size_t k = 0; k < groups; ++k) {
        m_rows.push_back(comparison.Compare(reference, *others[k]));
        const std::vector<ValueComparisonRow>& rows = m_rows.back();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<std::vector<int>>& lists = byRecord[rows[i].entryA];
            // Gives the record a list for every database, empty where it has no partner, so that
            // the loops below can index lists[k] for each k.
            lists.resize(groups);
            lists[k].push_back(static_cast<int>(i));
        }
    }
    for (int i = 0; i < reference.GetCount(); ++i) {
        // Records are found by address, not by name, so two records of the same name keep separate
        // lines.
        const auto found = byRecord.find(&reference.GetEntry(i));
        if (found == byRecord.end()) continue;
        const std::vector<std::vector<int>>& lists = found->second;
        std::size_t count = 0;
        // The longest list sets the number of lines: with lists {3, 4} and {7} the record takes
        // two lines, {3, 7} and {4, -1}.
        for (const std::vector<int>& list : lists) count = std::max(count, list.size());
        for (std::size_t j = 0; j < count; ++j) {
            Line line;
            for (std::size_t k = 0; k < groups; ++k) {
                const int row = j < lists[k].size() ? lists[k][j] : -1;
                line.rows.push_back(row);
                // A NaN relativeCp leaves the maximum as it was, because std::max keeps its first
                // argument when the comparison is false; the sort below thus never meets a NaN.
                if (row >= 0)
                    line.relativeCp = std::max(line.relativeCp,
                                               m_rows[k][static_cast<std::size_t>(row)].relativeCp);
            }
            m_lines.push_back(std::move(line));
        }
    }
    // Stable, so lines with equal deviations stay in the reference's order.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const Line& x, const Line& y) { return x.relativeCp > y.relativeCp; });
}

// The pointer leads into m_rows and holds only until the next Build.
const ValueComparisonRow* ValueComparisonTable::Row(const Line& line, int other) const {
    const int row = line.rows[static_cast<std::size_t>(other)];
    return row < 0 ? nullptr : &Rows(other)[static_cast<std::size_t>(row)];
}

const std::string& ValueComparisonTable::ReferenceName(const Line& line) const {
    static const std::string none;
    // The first group with a partner supplies the name; Build makes no line without one.
    for (int k = 0; k < Others(); ++k)
        if (const ValueComparisonRow* row = Row(line, k)) return row->nameA;
    return none;
}

std::vector<std::string> ValueComparisonTable::Header() const {
    std::vector<std::string> header = {"name_A"};
    for (int k = 0; k < Others(); ++k)
        for (const std::string& column : GroupColumns())
            header.push_back(Others() == 1        ? column
                             : column == "name_B" ? column + std::to_string(k + 1)
                                                  : column + "_B" + std::to_string(k + 1));
    return header;
}

std::vector<std::string> ValueComparisonTable::Fields(const Line& line) const {
    std::vector<std::string> fields = {ReferenceName(line)};
    for (int k = 0; k < Others(); ++k) {
        const ValueComparisonRow* row = Row(line, k);
        if (!row) {
            // One empty text per group column, name_B included, keeps the groups that follow under
            // their own headings.
            fields.insert(fields.end(), GroupColumns().size(), std::string());
            continue;
        }
        fields.push_back(row->nameB);
        for (double value : Numbers(*row)) fields.push_back(Number(value));
    }
    return fields;
}

bool ValueComparisonTable::WriteTsv(std::ostream& out) const {
    auto write = [&out](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << fields[i];
        out << '\n';
    };
    write(Header());
    for (const Line& line : m_lines) write(Fields(line));
    return static_cast<bool>(out);
}
