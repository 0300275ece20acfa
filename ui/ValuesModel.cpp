/*
 * Presents the document's selection as a read-only table without copying it. Only a row count and
 * a temperature are kept here; a cell's text is computed from the selection when a view asks for
 * it. The selection's signals change the row count through OnAdded, OnRemoved and Restart, and a
 * temperature hint from the document goes through ShowAt. In each case the views are told by the
 * matching Qt model calls, so the count must not change outside them once views are attached.
 */
#include "ui/ValuesModel.h"

#include "app/MorvaneDoc.h"
#include "species/NumberText.h"
#include "species/Units.h"

CValuesModel::CValuesModel(CMorvaneDoc& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    const CSpeciesSelection& selection = m_document.GetSelection();
    connect(&m_document, &CMorvaneDoc::Update, this, &CValuesModel::OnUpdate);
    connect(&selection, &CSpeciesSelection::Added, this, &CValuesModel::OnAdded);
    // The removed entries are no longer in the selection, so only their number is passed on.
    connect(&selection, &CSpeciesSelection::Removed, this,
            [this](int first, const std::vector<const SpeciesEntry*>& entries) {
                OnRemoved(first, static_cast<int>(entries.size()));
            });
    connect(&selection, &CSpeciesSelection::Replaced, this, &CValuesModel::Restart);
    connect(&selection, &CSpeciesSelection::Cleared, this, &CValuesModel::Restart);
    // Another window on the document shows the species selected so far.
    if (!m_document.IsLoading()) {
        m_rows = static_cast<int>(selection.size());
        if (m_rows > 0) m_temperature = m_document.GetCurrentTemperature();
    }
}

int CValuesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int CValuesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CValuesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    switch (section) {
        case 0:
            return QStringLiteral("Specie");
        case 1:
            return QStringLiteral("Enthalpy [kJoul/mole]");
        // The middle dot is the program's 8-bit 0xB7.
        case 2:
            // The hex escape ends at K because K is not a hex digit; a digit or a letter from A to
            // F right after it would be read as part of the number.
            return QString::fromLatin1("Entropy [Joul/(mole\xb7K)]");
        case 3:
            return QString::fromLatin1("Heat capacity [Joul/(mole\xb7K)]");
        case 4:
            return QStringLiteral("Temperature [K]");
        default:
            return QVariant();
    }
}

QVariant CValuesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
    return Text(index.row(), index.column());
}

QString CValuesModel::Text(int row, int column) const {
    const CSpeciesSelection& selection = m_document.GetSelection();
    // Both limits are needed: after a removal, the selection is already shorter than m_rows until
    // OnRemoved has run, and a view may ask for a cell in between.
    if (row < 0 || row >= m_rows || static_cast<std::size_t>(row) >= selection.size())
        return QString();
    const CSpecie& s = *selection.Entries()[static_cast<std::size_t>(row)]->species;
    // Nothing computed is cached, so changing m_temperature and announcing it is enough to renew
    // the values.
    const double t = m_temperature;
    auto general = [](double value) { return QString::fromStdString(FormatGeneral(value)); };
    switch (column) {
        case 0:
            return QString::fromLatin1(s.GetName().c_str());
        case 1:
            return general(EnthalpyKJ(s.GetHRT(t), t));
        case 2:
            return general(PerMoleKelvin(s.GetSR(t)));
        case 3:
            return general(PerMoleKelvin(s.GetCpR(t)));
        case 4:
            return general(t);
        default:
            return QString();
    }
}

void CValuesModel::OnUpdate(const PlotHint& hint) {
    if (hint.code == HINT_CONTENTS_CLEARED) {
        Restart();
        // Set after Restart, which may itself take over the document's temperature. With -1 here,
        // the next rows to arrive find a different temperature and call ShowAt.
        m_temperature = -1.0;
    } else if (hint.code == HINT_TEMPERATURE) {
        ShowAt(hint.temperature);
    }
}

void CValuesModel::OnAdded(int first, int count) {
    // Qt expects the last row inclusive: first 3 and count 2 announce rows 3 to 4. The count must
    // be at least 1, and m_rows may change only between the begin and end calls.
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_rows += count;
    endInsertRows();
    // New rows show the document's temperature, and so do the others when it moved since.
    if (m_document.GetCurrentTemperature() != m_temperature)
        ShowAt(m_document.GetCurrentTemperature());
}

void CValuesModel::OnRemoved(int first, int count) {
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    m_rows -= count;
    endRemoveRows();
}

void CValuesModel::Restart() {
    beginResetModel();
    // During a load the table is shown empty, whatever the selection holds. The temperature is
    // compared only after the reset has ended, since ShowAt emits dataChanged for the new rows.
    m_rows = m_document.IsLoading() ? 0 : static_cast<int>(m_document.GetSelection().size());
    endResetModel();
    if (m_rows > 0 && m_document.GetCurrentTemperature() != m_temperature)
        ShowAt(m_document.GetCurrentTemperature());
}

void CValuesModel::ShowAt(double t) {
    m_temperature = t;
    // Column 0, the name, does not depend on the temperature and is left out: with 3 rows the
    // range runs from (0, 1) to (2, 4). An empty table has no valid index to announce.
    if (m_rows > 0) emit dataChanged(index(0, 1), index(m_rows - 1, kColumns - 1));
}
