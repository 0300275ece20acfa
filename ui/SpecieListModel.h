#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/SpeciesDBEx.h"

/// @brief The rows of a species list: the entries of a database that pass a filter, in name
/// order until sorted, with the nine columns of text.
class SpecieListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumns = 9;
    /// @brief Data role of the row's SpeciesEntry (as a const pointer).
    static constexpr int EntryRole = Qt::UserRole + 1;
    /// @brief Data role of a cell's "grey sort column" state.
    static constexpr int SortColumnRole = Qt::UserRole + 2;
    /// @brief Data role of the findings of a database check about the row's species (a text,
    /// empty when there are none).
    static constexpr int FindingRole = Qt::UserRole + 3;

    explicit SpecieListModel(const CSpeciesDBEx& database, QObject* parent = nullptr);

    /// @brief Rows again from the database, in ordinal order, those that @p passes.
    void Refill(const std::function<bool(const CSpecie&)>& passes);
    /// @brief No rows, without reading the database.
    void Clear();
    /// @brief Orders the rows by @p column; descending when @p ascending is false.
    void SortRows(int column, bool ascending);
    /// @brief Marks the column drawn with the grey background.
    void SetSortColumn(int column);
    int SortColumn() const { return m_sortColumn; }

    /// @brief Marks species with what a database check found, by identifier; replaces any
    /// earlier marks.
    void SetFindings(std::map<const CSpecie*, QString> findings);
    const SpeciesEntry* EntryAt(int row) const;
    /// @brief The row of @p entry, -1 when no row holds it; at once, after a first look at
    /// every row since the rows last changed.
    int RowOf(const SpeciesEntry* entry) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// @brief The text of one cell.
    static QString CellText(const SpeciesEntry& entry, int column);
    /// @brief Negative, zero or positive as row @p a sorts before, with or after @p b.
    static int Compare(const SpeciesEntry& a, const SpeciesEntry& b, int column);
    /// @brief The information tip of a species.
    static QString TipText(const SpeciesEntry& entry);
    /// @brief Symbols with counts, each followed by a blank ("H2 O ").
    static QString CompositionText(const CSpecie& specie);

private:
    const CSpeciesDBEx& m_database;
    std::vector<const SpeciesEntry*> m_rows;
    // The row of every entry, built when first asked after the rows changed: a list that follows
    // a selection of many species looks each of them up.
    mutable std::unordered_map<const SpeciesEntry*, int> m_rowOf;
    mutable bool m_rowOfStale = true;
    int m_sortColumn = 0;
    std::map<const CSpecie*, QString> m_findings;
};
