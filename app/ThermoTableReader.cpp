/*
 * Turns the text of a table into a ThermoTable, or into one message saying where and why it is
 * refused. Read loads the file and ReadText resets the table and runs a TableParser over the text.
 * The parser tries each line as the header until one fits, which fixes the separator and the
 * column positions; every later line goes through Row, which extracts the numbers, and then,
 * unless it is the 0 K row, through Judge, which checks them against the physics and the row
 * before. The first refusal ends the parse.
 */
#include "app/ThermoTableReader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "species/NumberText.h"

namespace {

// The columns a table is read for, in the order of the names the messages give them.
enum Column { COL_T, COL_CP, COL_S, COL_DH, COL_FORMATION, COL_COUNT };
const char* const kColumnNames[] = {"T", "Cp", "S", "H-H298", "delta-f H"};
// COL_T to COL_DH are 0 to 3, so four columns are required. The optional COL_FORMATION must stay
// behind them, because loops up to this count treat each column as compulsory.
constexpr int kRequired = COL_DH + 1;
constexpr double kReferenceTemperature = 298.15;

// Blanks are dropped as well, so "delta-f H" becomes "delta-fh". Only A to Z change case; the
// bytes of a sign such as the degree sign stay as they are.
std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// What a header field names; -1 for a column the table is not read for. Units and JANAF's
// spelling ("T(K)", "H-H(Tr)", "delta-f H") follow the symbol.
int ColumnOf(std::string_view field) {
    const std::string name = Lower(field);
    // The symbol must stand alone or be followed by a unit or a separator: "T(K)" and "T / K"
    // match "t", while "Transition" does not.
    auto symbolThenUnit = [&](const char* symbol) {
        const std::size_t n = std::strlen(symbol);
        return name.compare(0, n, symbol) == 0 &&
               (name.size() == n || name[n] == '(' || name[n] == '/' || name[n] == '[' ||
                name[n] == ',');
    };
    if (symbolThenUnit("t") || name == "temperature") return COL_T;
    if (StartsWith(name, "cp")) return COL_CP;
    if (symbolThenUnit("s") || symbolThenUnit("s°") || name == "entropy") return COL_S;
    if (StartsWith(name, "h-h")) return COL_DH;
    if (StartsWith(name, "delta-fh") || StartsWith(name, "deltafh") || StartsWith(name, "dfh") ||
        StartsWith(name, "hf298"))
        return COL_FORMATION;
    return -1;
}

// With tabs an empty field is kept, so a blank cell does not shift the columns after it: two tabs
// in a row enclose one empty field. Without tabs a run of blanks and commas counts as a single
// separator, and no field is ever empty.
std::vector<std::string_view> Split(std::string_view line, bool tabs) {
    std::vector<std::string_view> fields;
    if (tabs) {
        for (std::size_t start = 0;;) {
            const std::size_t end = line.find('\t', start);
            fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return fields;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != ',' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A field that holds one finite number and nothing else.
bool ReadNumber(std::string_view field, double& value) {
    // Fields split at tabs may still carry blanks around the number.
    field = Trim(field);
    if (field.empty()) return false;
    std::size_t consumed = 0;
    value = ParseDouble(field, &consumed);
    // Requiring the whole field to be consumed refuses a number with text attached; the finite
    // test keeps NaN and infinity from the comparisons in Judge.
    return consumed == field.size() && std::isfinite(value);
}

bool IsBlank(std::string_view line) {
    return Trim(line).empty();
}

// Cuts at 24 characters so that a long field cannot swamp the message; a field of 30 shows its
// first 24 and "...".
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    std::string out = "\"" + std::string(text.substr(0, kLongest));
    return out + (text.size() > kLongest ? "...\"" : "\"");
}

// Serves one text: Header sets m_tabs and m_index, and Row depends on both. The source and the
// table are held by reference and must outlive the parser.
class TableParser {
public:
    TableParser(const std::string& source, ThermoTable& table) : m_source(source), m_table(table) {}

    std::string Parse(std::string_view text) {
        int lineNumber = 0;
        int headerLine = 0;
        int zeroRowLine = 0;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            // Counted before blank lines and remarks are skipped, so that messages give the line
            // number an editor shows.
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (IsBlank(line)) continue;
            const char first = Trim(line).front();
            if (first == '#' || first == '!') continue;
            if (!headerLine) {
                if (std::string why = Header(line); !why.empty()) {
                    // "title" is a marker between Header and this loop, not a message; any other
                    // text is a refusal. Only the first such line is kept as the title.
                    if (why != "title") return At(lineNumber, why);
                    if (m_table.title.empty()) m_table.title = std::string(Trim(line));
                    continue;
                }
                headerLine = lineNumber;
                continue;
            }
            ThermoTableRow row;
            row.line = lineNumber;
            if (std::string why = Row(line, row); !why.empty()) return At(lineNumber, why);
            // Handled ahead of Judge, which would refuse a Cp or S of zero. Row has still demanded
            // all four numbers.
            if (row.t == 0.0) {
                if (zeroRowLine || !m_table.rows.empty())
                    return At(lineNumber,
                              "a row at 0 K may only be the first row (temperatures must rise)");
                zeroRowLine = lineNumber;
                m_table.hasZeroRow = true;
                // The row holds H(0) - H(298.15), so the sign is turned: -9.5 gives an offset of
                // 9.5.
                m_table.enthalpyOffset = -row.dh;
                continue;
            }
            if (std::string why = Judge(row); !why.empty()) return At(lineNumber, why);
            m_table.rows.push_back(row);
        }
        if (!headerLine)
            return m_source +
                   ": no header row naming the columns T, Cp, S and H-H298 (J, mol, K, kJ)";
        if (m_table.rows.empty())
            return m_source + ":" + std::to_string(headerLine) +
                   ": no row of values above 0 K after the header";
        if (m_table.rows.size() == 1)
            return At(m_table.rows.front().line,
                      "only one row of values above 0 K; a fit needs rows over a range of "
                      "temperatures");
        return {};
    }

private:
    std::string At(int line, const std::string& why) const {
        return m_source + ":" + std::to_string(line) + ": " + why;
    }

    // Empty when @p line is the header row (its columns then known), "title" when it names no
    // temperature and heat capacity, else why it is refused.
    std::string Header(std::string_view line) {
        // Set anew for each line tried; the value from the accepted header then holds for every
        // row.
        m_tabs = line.find('\t') != std::string_view::npos;
        const std::vector<std::string_view> fields = Split(line, m_tabs);
        int index[COL_COUNT];
        for (int& i : index) i = -1;
        bool numbers = !fields.empty();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            double ignored;
            numbers = numbers && ReadNumber(fields[i], ignored);
            const int column = ColumnOf(fields[i]);
            // The first column of a kind wins, and a later one of the same kind is ignored.
            if (column >= 0 && index[column] < 0) index[column] = static_cast<int>(i);
        }
        // Refused rather than taken for a title, since data above the header would otherwise be
        // dropped without a word.
        if (numbers)
            return "a row of numbers before the header row that names the columns T, Cp, S and "
                   "H-H298";
        // T and Cp together mark a header. Once both are found, a missing S or H-H298 is an error
        // and no longer makes the line a title.
        if (index[COL_T] < 0 || index[COL_CP] < 0) return "title";
        std::string missing;
        for (int c = 0; c < kRequired; ++c)
            if (index[c] < 0) missing += std::string(missing.empty() ? "" : ", ") + kColumnNames[c];
        if (!missing.empty())
            return "the header row names no column " + missing +
                   " (a table needs T, Cp, S and H-H298)";
        // Stored only on success, so the four required indexes are never -1 when Row converts them
        // to unsigned.
        std::copy(std::begin(index), std::end(index), m_index);
        return {};
    }

    std::string Row(std::string_view line, ThermoTableRow& row) {
        const std::vector<std::string_view> fields = Split(line, m_tabs);
        // In the order of Column, as the index c picks both the field and its target.
        double* targets[kRequired] = {&row.t, &row.cp, &row.s, &row.dh};
        for (int c = 0; c < kRequired; ++c) {
            const auto at = static_cast<std::size_t>(m_index[c]);
            if (at >= fields.size())
                return "the row has " + std::to_string(fields.size()) +
                       " fields, no value for the column " + kColumnNames[c];
            if (!ReadNumber(fields[at], *targets[c]))
                return std::string("column ") + kColumnNames[c] + " holds " + Quoted(fields[at]) +
                       ", not a number";
        }
        // The formation column is optional: an absent or unreadable value leaves hasFormation
        // false and does not refuse the row. The tolerance avoids an exact comparison of doubles.
        if (m_index[COL_FORMATION] >= 0 && std::fabs(row.t - kReferenceTemperature) < 1e-6) {
            const auto at = static_cast<std::size_t>(m_index[COL_FORMATION]);
            double value;
            if (at < fields.size() && ReadNumber(fields[at], value)) {
                m_table.hasFormation = true;
                m_table.formation = value;
            }
        }
        return {};
    }

    std::string Judge(const ThermoTableRow& row) const {
        std::ostringstream why;
        if (row.t < 0.0) {
            why << "temperature " << FormatGeneral(row.t, 9) << " K is below 0 K";
            return why.str();
        }
        // Equal temperatures are refused too: 300 after 300 does not rise. The first row has
        // nothing to be compared with.
        if (!m_table.rows.empty() && row.t <= m_table.rows.back().t) {
            why << "T " << FormatGeneral(row.t, 9) << " K does not rise above "
                << FormatGeneral(m_table.rows.back().t, 9) << " K of line "
                << m_table.rows.back().line << " (rows must be in increasing T)";
            return why.str();
        }
        // Cp and S must be positive, but dh goes unchecked because it is negative below 298.15 K.
        if (row.cp <= 0.0) {
            why << "Cp " << FormatGeneral(row.cp, 9) << " J/(mol K) at " << FormatGeneral(row.t, 9)
                << " K is not positive";
            return why.str();
        }
        if (row.s <= 0.0) {
            why << "S " << FormatGeneral(row.s, 9) << " J/(mol K) at " << FormatGeneral(row.t, 9)
                << " K is not positive";
            return why.str();
        }
        return {};
    }

    const std::string& m_source;
    ThermoTable& m_table;
    bool m_tabs = false;
    int m_index[COL_COUNT] = {-1, -1, -1, -1, -1};
};

}  // namespace

std::string ThermoTableReader::Read(const std::string& fileName, ThermoTable& table) {
    // Binary mode passes the line ends on unchanged; Parse strips a carriage return itself.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return fileName + ": cannot open: " + std::strerror(errno);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no read error here; it reaches Parse, which reports the missing header. Up
    // to this point a failure leaves the caller's table untouched.
    if (in.bad()) return fileName + ": cannot read: " + std::strerror(errno);
    return ReadText(text.str(), fileName, table);
}

std::string ThermoTableReader::ReadText(std::string_view text, const std::string& source,
                                        ThermoTable& table) {
    table = ThermoTable();
    table.source = source;
    TableParser parser(source, table);
    std::string why = parser.Parse(text);
    // Rows accepted before the refusal are dropped, so a refused table has none; its title and
    // other values may already be filled in.
    if (!why.empty()) table.rows.clear();
    return why;
}
