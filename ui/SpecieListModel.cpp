/*
 * Keeps the list's rows as pointers to the database's entries and turns them into texts, colours
 * and tips when a view asks. Refill, Clear and SortRows are what change the rows, and each sets
 * m_rowOfStale so that the next RowOf rebuilds its lookup table. The model copies no species, so
 * the row pointers hold only as long as the database keeps those entries. The view takes a row's
 * entry through EntryAt and finds its way back with RowOf.
 */
#include "ui/SpecieListModel.h"

#include <QColor>

#include <algorithm>
#include <cstring>

#include "species/NumberText.h"
#include "species/Units.h"
#include "ui/ColourValue.h"

namespace {

// The position here is the column number used throughout: kAlignment, CellText, Compare and the
// view's width tables follow the same order, so a column moved in one must be moved in all of
// them.
const char* const kHeaders[SpecieListModel::kColumns] = {
    "Specie", "Tmin [K]",    "Tmax [K]", "H298 [kJ/mole]", "Phase",
    "Charge", "Composition", "Comment",  "Source file"};

const Qt::Alignment kAlignment[SpecieListModel::kColumns] = {
    Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
    Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};

// printf "%-7.2f"
QString Fixed(double value) {
    return QString::fromStdString(PadRight(FormatFixed(value, 2), 7));
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Compares unsigned bytes over the shared length, then lets the shorter text come first: "H2"
// sorts before "H2O", and capitals before small letters. The sizes are cast before subtracting
// because an unsigned difference would wrap instead of going negative.
int CompareBytes(const std::string& a, const std::string& b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return c != 0 ? Sign(c) : Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

// Turns a difference into a comparison result by dropping its fraction: 300 - 200 gives 100, while
// 298.9 - 298.15 gives 0, a tie.
int Truncated(double difference) {
    // Converting a double beyond the int range is undefined, so such differences give just their
    // sign. A NaN fails every comparison and ends as 0.
    if (!(difference > -2147483648.0 && difference < 2147483648.0))
        return difference > 0 ? 1 : difference < 0 ? -1 : 0;
    return static_cast<int>(difference);
}

double Tmin(const CSpecie& s) {
    double tmin, tmax;
    s.GetTemperatureRange(tmin, tmax);
    return tmin;
}

double Tmax(const CSpecie& s) {
    double tmin, tmax;
    s.GetTemperatureRange(tmin, tmax);
    return tmax;
}

}  // namespace

SpecieListModel::SpecieListModel(const CSpeciesDBEx& database, QObject* parent)
    : QAbstractTableModel(parent), m_database(database) {}

// An empty function passes every entry. The changes stand between beginResetModel and
// endResetModel, so attached views drop their indexes and selection and read the rows anew.
void SpecieListModel::Refill(const std::function<bool(const CSpecie&)>& passes) {
    beginResetModel();
    m_rowOfStale = true;
    // Swapping with an empty map gives the old table's memory back, which clear() need not do for
    // its buckets.
    std::unordered_map<const SpeciesEntry*, int>().swap(m_rowOf);
    m_rows.clear();
    m_rows.reserve(static_cast<std::size_t>(m_database.GetCount()));
    for (int i = 0; i < m_database.GetCount(); ++i) {
        const SpeciesEntry& entry = m_database.GetEntry(i);
        if (!passes || passes(*entry.species)) m_rows.push_back(&entry);
    }
    endResetModel();
}

void SpecieListModel::Clear() {
    beginResetModel();
    m_rowOfStale = true;
    std::unordered_map<const SpeciesEntry*, int>().swap(m_rowOf);
    m_rows.clear();
    endResetModel();
}

// Both branches sort stably, so ties keep the order they had: sorting by name and then by phase
// leaves the names in order within each phase. Descending order swaps the arguments instead of
// reversing the result, which keeps ties in place there too.
void SpecieListModel::SortRows(int column, bool ascending) {
    emit layoutAboutToBeChanged();
    m_rowOfStale = true;
    if (column == 6 || column == 7) {
        // These texts are built on request; build each once, not at every comparison.
        std::vector<std::pair<std::string, const SpeciesEntry*>> keyed;
        keyed.reserve(m_rows.size());
        for (const SpeciesEntry* e : m_rows)
            keyed.emplace_back(
                column == 6 ? CompositionText(*e->species).toStdString() : e->species->GetComment(),
                e);
        std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
            return ascending ? CompareBytes(a.first, b.first) < 0
                             : CompareBytes(b.first, a.first) < 0;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i) m_rows[i] = keyed[i].second;
    } else {
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [column, ascending](const SpeciesEntry* a, const SpeciesEntry* b) {
                             return ascending ? Compare(*a, *b, column) < 0
                                              : Compare(*b, *a, column) < 0;
                         });
    }
    emit layoutChanged();
}

// Moves only the mark and sorts nothing. Every cell is announced as changed because both the old
// and the new column must be redrawn; an empty list has no valid corner indexes to announce.
void SpecieListModel::SetSortColumn(int column) {
    m_sortColumn = column;
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void SpecieListModel::SetFindings(std::map<const CSpecie*, QString> findings) {
    m_findings = std::move(findings);
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

const SpeciesEntry* SpecieListModel::EntryAt(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)] : nullptr;
}

// The first call after a change walks all rows, later ones are a single hash lookup. Only the
// address of the entry is compared, never what it points to.
int SpecieListModel::RowOf(const SpeciesEntry* entry) const {
    if (m_rowOfStale) {
        m_rowOf.clear();
        m_rowOf.reserve(m_rows.size());
        for (std::size_t row = 0; row < m_rows.size(); ++row)
            m_rowOf.emplace(m_rows[row], static_cast<int>(row));
        m_rowOfStale = false;
    }
    const auto it = m_rowOf.find(entry);
    return it == m_rowOf.end() ? -1 : it->second;
}

// A valid parent is a cell, and cells of a flat table have no children.
int SpecieListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SpecieListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

// An invalid index has row -1, for which EntryAt gives null and the answer is empty. The column is
// not checked, so it must be one of the model's own when the alignment is asked for.
QVariant SpecieListModel::data(const QModelIndex& index, int role) const {
    const SpeciesEntry* entry = EntryAt(index.row());
    if (!entry) return QVariant();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return CellText(*entry, column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(kAlignment[column] | Qt::AlignVCenter);
        case Qt::ToolTipRole: {
            // Findings are looked up by the entry's identifier, not by its species pointer, in
            // line with the keys SetFindings receives.
            auto finding = m_findings.find(entry->identifier);
            if (finding == m_findings.end()) return TipText(*entry);
            return TipText(*entry) + "\n\nCheck:\n" + finding->second;
        }
        case FindingRole: {
            auto finding = m_findings.find(entry->identifier);
            return finding == m_findings.end() ? QString() : finding->second;
        }
        case Qt::ForegroundRole:
            // Red marks an enthalpy given for a temperature more than 10 K below the start of the
            // species' range. It is tested first, so in this column it wins over the green of
            // species that did not come from the database file.
            if (column == 3 && Tmin(*entry->species) > kStandardTemperature + 10)
                return QColor(255, 0, 0);
            if (!entry->fromDatabaseFile) return QColor(48, 96, 32);
            return QVariant();
        case Qt::DecorationRole:
            if (column != 0) return QVariant();
            return ColourFromValue(entry->colour);
        case EntryRole:
            return QVariant::fromValue(static_cast<const void*>(entry));
        case SortColumnRole:
            return column == m_sortColumn;
        default:
            return QVariant();
    }
}

QVariant SpecieListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return QVariant();
    if (role == Qt::DisplayRole) return QString(kHeaders[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kAlignment[section] | Qt::AlignVCenter);
    return QVariant();
}

// A count of 1 is left out and -1 becomes a leading minus; other counts follow the symbol with
// their own sign. For a symbol X, the counts 1, -1, 2 and -2 give "X ", "-X ", "X2 " and "X-2 ".
QString SpecieListModel::CompositionText(const CSpecie& specie) {
    QString text;
    for (const auto& [element, count] : *specie.GetComposition()) {
        const QString symbol = QString::fromLatin1(element->symbol.c_str());
        if (count == 1)
            text += symbol + ' ';
        else if (count == -1)
            text += '-' + symbol + ' ';
        else
            text += symbol + QString::number(count) + ' ';
    }
    return text;
}

QString SpecieListModel::CellText(const SpeciesEntry& entry, int column) {
    const CSpecie& s = *entry.species;
    switch (column) {
        case 0:
            return QString::fromLatin1(s.GetName().c_str());
        case 1:
            return Fixed(Tmin(s));
        case 2:
            return Fixed(Tmax(s));
        case 3:
            // GetHRT gives the enthalpy divided by RT, so multiplying by R and T restores it; 1e-6
            // then brings it to the kJ/mole of the header.
            return Fixed(s.GetHRT(kStandardTemperature) * kGasConstant * kStandardTemperature *
                         1e-6);
        case 4:
            return PhaseWord(s.GetPhase());
        case 5:
            return QString::fromStdString(PadRight(std::to_string(s.GetCharge()), 2));
        case 6:
            return CompositionText(s);
        case 7:
            return QString::fromLatin1(s.GetComment().c_str());
        case 8:
            return QString::fromLocal8Bit(entry.Source().c_str());
        default:
            return QString();
    }
}

// Negative results mean a comes first. Numeric columns compare the values rather than the padded
// cell texts, in which "1000.00" would come before "200.00". An unknown column makes all rows
// equal, so a stable sort leaves them as they are.
int SpecieListModel::Compare(const SpeciesEntry& a, const SpeciesEntry& b, int column) {
    const CSpecie& x = *a.species;
    const CSpecie& y = *b.species;
    switch (column) {
        case 0:
            return CompareBytes(x.GetName(), y.GetName());
        case 1:
            return Truncated(Tmin(x) - Tmin(y));
        case 2:
            return Truncated(Tmax(x) - Tmax(y));
        case 3:
            return Truncated(x.GetHRT(kStandardTemperature) - y.GetHRT(kStandardTemperature));
        case 4:
            return x.GetPhase() - y.GetPhase();
        case 5:
            return x.GetCharge() - y.GetCharge();
        case 6:
            return CompareBytes(CompositionText(x).toStdString(), CompositionText(y).toStdString());
        case 7:
            return CompareBytes(x.GetComment(), y.GetComment());
        case 8:
            return CompareBytes(a.Source(), b.Source());
        default:
            return 0;
    }
}

QString SpecieListModel::TipText(const SpeciesEntry& entry) {
    const CSpecie& s = *entry.species;
    // The factor 0.00029815 is 298.15 * 1e-6, temperature and unit conversion in one, so this is
    // the quantity of the H298 column without its rounding to two decimals.
    const double h298 = s.GetHRT(kStandardTemperature) * kGasConstant * 0.00029815;
    const int charge = s.GetCharge();
    // One arg call with all the texts fills the places in a single pass, so a "%1" inside a
    // species name would stay as it is. Zero and positive charges get a plus ("+0", "+1");
    // negative ones bring their own sign.
    return QString(
               "Specie : %1\nMolecular weight : %2\nTemperature range : %3 - %4 K\n"
               "Enthalpy at 298.15 K : %5\nPhase : %6\nCharge: %7")
        .arg(QString::fromLatin1(s.GetName().c_str()),
             QString::fromStdString(FormatGeneral(s.GetWeight())),
             QString::fromStdString(FormatGeneral(Tmin(s))),
             QString::fromStdString(FormatGeneral(Tmax(s))),
             QString::fromStdString(FormatGeneral(h298)), PhaseWord(s.GetPhase()),
             (charge >= 0 ? "+" : "") + QString::number(charge));
}
