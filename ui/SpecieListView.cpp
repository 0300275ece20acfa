/*
 * Shows the species table and keeps its selected rows in step with the document's selection in
 * both directions. A change made by the user goes through OnSelectionChanged to the document, and
 * a change made elsewhere comes back through Follow or FollowAll. Two flags stop the echo: m_quiet
 * silences OnSelectionChanged while code moves the selection, and m_telling silences Follow while
 * the document is being told. Filters and document updates rebuild the rows through Refill, which
 * also releases the document's selection. The copy, cut, delete and reaction commands start from
 * SelectedEntries, which lists the species in the order shown.
 */
#include "ui/SpecieListView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <set>

#include "app/MorvaneDoc.h"
#include "app/NamesList.h"
#include "app/SpeciesExport.h"
#include "plots/IUserDialogs.h"
#include "ui/ColourValue.h"
#include "ui/ExportDlg.h"
#include "ui/FilterDlg.h"
#include "ui/SpecieListDelegate.h"
#include "ui/SpecieListModel.h"
#include "ui/SpeciesClipboard.h"

namespace {

const int kWidths[SpecieListModel::kColumns] = {80, 60, 60, 95, 50, 47, 75, 120, 200};
// Texts each column shows whole: common names, the widest temperatures and phase word.
const char* const kWidestTexts[SpecieListModel::kColumns] = {
    "C8H18,isooctane", "20000.00", "20000.00", "-12345.67", "Condensed", "-2",
    "C 10H 22O 2",     "",         ""};

}  // namespace

CSpecieListView::CSpecieListView(CMorvaneDoc& document, CSpeciesClipboard& clipboard,
                                 IUserDialogs& dialogs, QWidget* parent)
    : QTableView(parent),
      m_document(document),
      m_clipboard(clipboard),
      m_dialogs(dialogs),
      m_model(new SpecieListModel(document.GetDatabase(), this)),
      m_delegate(new SpecieListDelegate(this)) {
    // The model has to be set before the selection signal is connected below, since setModel
    // installs a new selection model.
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(SpecieListDelegate::kRowHeight);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Room for the header (and its sort mark) and the widest common text, at the font in use.
    const QFontMetrics body(font());
    const QFontMetrics head(horizontalHeader()->font());
    // Two blanks and 6 pixels around a text. With a blank of 4 pixels the margin is 14, so a
    // header 70 pixels wide asks for 70 + 14 + 16 = 100, which beats the fixed 95 of the H298
    // column.
    const int margin = 2 * body.horizontalAdvance(' ') + 6;
    for (int c = 0; c < SpecieListModel::kColumns; ++c) {
        const QString header = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The first column also draws the colour swatch, a square of one row height, in front of
        // the name.
        const int swatch = c == 0 ? SpecieListDelegate::kRowHeight : 0;
        setColumnWidth(c, std::max({kWidths[c], head.horizontalAdvance(header) + margin + 16,
                                    body.horizontalAdvance(kWidestTexts[c]) + margin + swatch}));
    }
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CSpecieListView::SortByColumn);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSpecieListView::OnSelectionChanged);
    connect(&m_document, &CMorvaneDoc::Update, this, &CSpecieListView::OnUpdate);
    const CSpeciesSelection& documentSelection = m_document.GetSelection();
    // The signal names a stretch of the document's list, first up to but not including first +
    // count, so only the new entries are looked up and the rows already selected are left alone.
    connect(&documentSelection, &CSpeciesSelection::Added, this, [this](int first, int count) {
        const auto& entries = m_document.GetSelection().Entries();
        Follow(std::vector<const SpeciesEntry*>(entries.begin() + first,
                                                entries.begin() + first + count),
               QItemSelectionModel::Select);
    });
    // Removed entries arrive with the signal itself, so the handler does not look for them in the
    // document's selection.
    connect(&documentSelection, &CSpeciesSelection::Removed, this,
            [this](int, const std::vector<const SpeciesEntry*>& entries) {
                Follow(entries, QItemSelectionModel::Deselect);
            });
    connect(&documentSelection, &CSpeciesSelection::Replaced, this, &CSpecieListView::FollowAll);
    connect(&documentSelection, &CSpeciesSelection::Cleared, this, &CSpecieListView::FollowAll);
    // Another window on a document already open starts from what it holds, leaving the
    // document's selection as the other windows made it, and shows that selection.
    if (!m_document.IsLoading()) {
        // Fills the model directly rather than through the view's Refill, because that one ends by
        // releasing the document's selection.
        m_model->Refill(nullptr);
        FollowAll();
    }
}

bool CSpecieListView::IsFiltered() const {
    return m_filter.phaseOn || m_filter.compositionOn || m_filter.chargeOn;
}

// On() hands out a reference into m_filter, so flipping it changes the filter itself. The rows are
// rebuilt before FilterChanged goes out, so listeners that ask for counts or texts get the new
// ones.
void CSpecieListView::ToggleFilter(SpeciesFilter::Part part) {
    bool& on = m_filter.On(part);
    on = !on;
    Refill();
    emit FilterChanged();
}

// Turns off the three switches and leaves the rest of the filter as it was set, so a part switched
// on again works with its former choices.
void CSpecieListView::ClearFilters() {
    m_filter.phaseOn = m_filter.compositionOn = m_filter.chargeOn = false;
    Refill();
    emit FilterChanged();
}

// At most one filter dialog is open per view: a second call brings the existing one forward. The
// dialog is opened without blocking, so this returns before the user has decided, and the filter
// is taken over only when the dialog is accepted.
CFilterDlg* CSpecieListView::RunFilterOptions() {
    if (CFilterDlg* open = findChild<CFilterDlg*>()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new CFilterDlg(m_filter, m_dialogs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_filter = dialog->Filter();
        Refill();
        emit FilterChanged();
    });
    dialog->open();
    return dialog;
}

// The findings must go before the refill, so that the new rows are never matched against
// identifiers of the old contents. A colour change needs a repaint only, because the model reads
// the colour from the entry each time it is asked; the rows and the selection stay.
void CSpecieListView::OnUpdate(const PlotHint& hint) {
    // The marks of a check name species by identifier; those may be gone with the contents.
    if (hint.code == HINT_CONTENTS_CLEARED) m_model->SetFindings({});
    if (hint.code == HINT_CONTENTS_CLEARED || hint.code == HINT_LOAD_FINISHED) Refill();
    if (hint.code == HINT_SPECIE_COLOR) viewport()->update();
}

void CSpecieListView::Refill() {
    // Set while the rows are replaced, so that no loss of selection on the way is reported to the
    // document piece by piece; the release at the end tells it once.
    m_quiet = true;
    setUpdatesEnabled(false);
    if (m_document.IsLoading()) {
        // The load thread is filling the database: the list stays empty until it has ended.
        m_model->Clear();
    } else if (IsFiltered()) {
        m_model->Refill([this](const CSpecie& species) { return m_filter.passes(species); });
    } else {
        m_model->Refill(nullptr);
    }
    setUpdatesEnabled(true);
    m_quiet = false;
    // The refilled list selects nothing; the document's selection follows it, and with it the
    // values, the plots and the lists of the other windows.
    m_document.ReleaseSelection();
}

namespace {

// The rows of a selection in increasing order, each once, without visiting every cell.
std::vector<int> SelectedRowsOf(const QItemSelection& selection) {
    // A selection may consist of several ranges, some covering only part of the columns. As whole
    // rows are selected, a range starting at column 0 stands for its rows and the others would
    // only repeat them. The ranges 5-6 and 2-3 give 2, 3, 5, 6; sorting comes first because unique
    // removes only neighbouring duplicates.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        if (range.left() == 0)
            for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

void CSpecieListView::OnSelectionChanged(const QItemSelection& selected,
                                         const QItemSelection& deselected) {
    // The selection was moved by code that deals with the document itself, so there is nothing to
    // pass on.
    if (m_quiet) return;
    std::vector<const SpeciesEntry*> gone, come;
    for (int row : SelectedRowsOf(deselected))
        if (const SpeciesEntry* entry = m_model->EntryAt(row)) gone.push_back(entry);
    for (int row : SelectedRowsOf(selected))
        if (const SpeciesEntry* entry = m_model->EntryAt(row)) come.push_back(entry);
    // The document may answer the change with its own signals during this call. The rows already
    // show the new state, so Follow and FollowAll ignore them while the flag is set.
    m_telling = true;
    m_document.ChangeSelection(gone, come);
    m_telling = false;
}

// Adds or removes just the given species and leaves other rows as they are. Entries that the
// filter keeps out of the list have no row and are skipped; if none has one, the selection model
// is not touched.
void CSpecieListView::Follow(const std::vector<const SpeciesEntry*>& entries,
                             QItemSelectionModel::SelectionFlags how) {
    if (m_telling || entries.empty()) return;
    const QItemSelection selection = RowsOf(entries);
    if (selection.isEmpty()) return;
    m_quiet = true;
    selectionModel()->select(selection, how);
    m_quiet = false;
}

QItemSelection CSpecieListView::RowsOf(const std::vector<const SpeciesEntry*>& entries) const {
    std::vector<int> rows;
    rows.reserve(entries.size());
    for (const SpeciesEntry* entry : entries)
        if (const int row = m_model->RowOf(entry); row >= 0) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    // One range per run of neighbouring rows: a select-all made elsewhere is one range here.
    QItemSelection selection;
    // Takes one run of consecutive rows per turn. For the rows 2, 3, 4, 7 the first turn moves j
    // to 3 and adds the range 2-4, the second adds 7 alone. This depends on the rows being sorted.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] + 1) ++j;
        selection.select(m_model->index(rows[i], 0),
                         m_model->index(rows[j - 1], SpecieListModel::kColumns - 1));
        i = j;
    }
    return selection;
}

// Starts again from nothing, since a replaced or cleared selection gives no list of differences.
// With an empty document selection Follow returns at once and the list stays unselected.
void CSpecieListView::FollowAll() {
    if (m_telling) return;
    m_quiet = true;
    selectionModel()->clearSelection();
    m_quiet = false;
    Follow(m_document.GetSelection().Entries(), QItemSelectionModel::Select);
}

void CSpecieListView::SortByColumn(int column) {
    // After each sort m_ascending holds the direction for the next click on the same column. A
    // click on another column flips it back first, so the new column takes the direction last
    // used. Sort column 1 ascending, click it again for descending, then click column 2: it is
    // sorted descending as well.
    if (column != m_model->SortColumn()) {
        m_ascending = !m_ascending;
        m_model->SetSortColumn(column);
    }
    // The selection is held as row numbers, which mean other species after the sort, so the
    // entries are noted beforehand and turned into rows again afterwards. This is done quietly
    // because the document's selection has not changed.
    const std::vector<const SpeciesEntry*> keep = SelectedEntries();
    m_model->SortRows(column, m_ascending);
    m_ascending = !m_ascending;
    // Rows moved: the same species stay selected.
    m_quiet = true;
    selectionModel()->select(RowsOf(keep), QItemSelectionModel::ClearAndSelect);
    m_quiet = false;
}

// The set puts the rows in increasing order, whatever order they were selected in, so the result
// follows the list as displayed.
std::vector<const SpeciesEntry*> CSpecieListView::SelectedEntries() const {
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.insert(index.row());
    std::vector<const SpeciesEntry*> entries;
    for (int row : rows) entries.push_back(m_model->EntryAt(row));
    return entries;
}

// Asks this list's own rows, unlike SelectedCount: it can be false while the count is above zero,
// when the selected species are filtered out here.
bool CSpecieListView::HasSelection() const {
    return selectionModel()->hasSelection();
}

// The rows follow the document's selection and tell it of every change of their own, so it
// holds the selected rows' species (and, with another window on the document, those selected
// there among rows this list leaves out). It knows their number at once; counting the rows
// would visit each of them on every refresh of the status pane.
int CSpecieListView::SelectedCount() const {
    return static_cast<int>(m_document.GetSelection().size());
}

std::vector<int> CSpecieListView::RowOrdinals() const {
    std::vector<int> ordinals;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ordinals.push_back(m_model->EntryAt(row)->ordinal);
    return ordinals;
}

QString CSpecieListView::StatusText() const {
    return QString("Species in DB: %1  Filtered: %2  Selected: %3")
        .arg(m_document.GetDatabase().GetCount())
        .arg(m_model->rowCount())
        .arg(SelectedCount());
}

// Matches the whole name without regard to case: "h2o" finds "H2O" but not "H2O2". Every matching
// row is selected and the first is scrolled to. The old selection is given up before the search,
// so it is gone even when nothing is found.
bool CSpecieListView::Find(const QString& text) {
    const QString wanted = text.toUpper();
    m_quiet = true;
    selectionModel()->clearSelection();
    m_quiet = false;
    m_document.ReleaseSelection();
    QItemSelection found;
    int first = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (SpecieListModel::CellText(*m_model->EntryAt(row), 0).toUpper() != wanted) continue;
        found.select(m_model->index(row, 0), m_model->index(row, SpecieListModel::kColumns - 1));
        if (first < 0) first = row;
    }
    if (first < 0) {
        m_dialogs.Message(this, "Information", QString("Specie \"%1\" was not found.").arg(text),
                          IUserDialogs::Information);
        return false;
    }
    // Not silenced, so OnSelectionChanged passes the found species on to the document. The current
    // cell is then set with NoUpdate, which leaves the selection with all the matches.
    selectionModel()->select(found, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(m_model->index(first, 0), QItemSelectionModel::NoUpdate);
    scrollTo(m_model->index(first, 0));
    setFocus();
    return true;
}

// Compares identifiers, not entry pointers, and stops at the first match. When the species has no
// row, for example because of the filter, it returns false and leaves the selection as it was.
bool CSpecieListView::SelectSpecies(const CSpecie* identifier) {
    int row = -1;
    for (int r = 0; r < m_model->rowCount() && row < 0; ++r)
        if (m_model->EntryAt(r)->identifier == identifier) row = r;
    if (row < 0) return false;
    selectionModel()->select(
        QItemSelection(m_model->index(row, 0), m_model->index(row, SpecieListModel::kColumns - 1)),
        QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
    scrollTo(m_model->index(row, 0));
    setFocus();
    return true;
}

void CSpecieListView::CopySelection() {
    const auto entries = SelectedEntries();
    if (entries.empty()) return;
    m_clipboard.Replace(entries);
}

void CSpecieListView::CutSelection() {
    const auto entries = SelectedEntries();
    if (entries.empty()) return;
    // The clipboard has to be filled before the deletion, while the entries still exist. Cutting
    // asks no question, in contrast to DeleteSelection.
    CopySelection();
    m_document.DeleteSpecies(entries);
}

void CSpecieListView::DeleteSelection() {
    const auto entries = SelectedEntries();
    if (entries.empty()) return;
    QStringList names;
    for (const SpeciesEntry* entry : entries)
        names << QString::fromLatin1(entry->species->GetName().c_str());
    if (!m_dialogs.Question(this, "Delete specie(s)",
                            "Do you want delete next species from database ?\n" + names.join(", ")))
        return;
    m_document.DeleteSpecies(entries);
}

void CSpecieListView::PasteClipboard() {
    if (!m_clipboard.IsEmpty()) m_document.PasteSpecies(m_clipboard.Species());
}

// A row outside the list, such as the -1 of a click below the last row, gives no entry and opens
// no colour dialog. An invalid colour from the dialog changes nothing.
void CSpecieListView::SetColourOfRow(int row) {
    const SpeciesEntry* entry = m_model->EntryAt(row);
    if (!entry) return;
    const QColor colour = m_dialogs.Colour(this, Qt::black);
    if (!colour.isValid()) return;
    m_document.SetSpeciesColour(*entry, ColourValue(colour));
}

void CSpecieListView::SendToReaction(int side) {
    // The loop runs over a list made beforehand, so a receiver that changes the selection does not
    // disturb it.
    for (const SpeciesEntry* entry : SelectedEntries()) emit MRVM_ADD_SPECIE_TO_REAC(side, entry);
}

// Writes the names of all rows shown, selected or not, in the present sort order and under the
// present filter.
bool CSpecieListView::WriteNamesList(const QString& path) const {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(m_model->rowCount()));
    for (int row = 0; row < m_model->rowCount(); ++row)
        names.push_back(m_model->EntryAt(row)->species->GetName());
    return NamesList::Write(path.toStdString(), names);
}

void CSpecieListView::AskAndWriteNamesList() {
    const QString path = m_dialogs.SaveFilePath(
        this, "Names list", QString::fromStdString(m_document.GetFolder()), QString());
    if (!path.isEmpty()) WriteNamesList(path);
}

void CSpecieListView::Export() {
    CExportDlg dialog(m_document.GetExportSettings(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Stored in the document before the export runs, so the choices are there for the next dialog
    // even if this export fails.
    m_document.GetExportSettings() = dialog.Result();
    RunExport(m_document.GetExportSettings());
}

bool CSpecieListView::RunExport(const ExportSettings& settings) {
    // Stays empty for any range other than the selected or the filtered one; the exporter gets the
    // database beside it.
    std::vector<const SpeciesEntry*> rows;
    if (settings.range == EXPORT_SELECTED) {
        rows = SelectedEntries();
    } else if (settings.range == EXPORT_FILTERED) {
        for (int row = 0; row < m_model->rowCount(); ++row) rows.push_back(m_model->EntryAt(row));
    }
    std::string error;
    if (SpeciesExport::ExportSpecies(settings, m_document.GetDatabase(), rows, &error)) return true;
    // A failure without a text returns false and shows no message. The added advice depends on the
    // exporter's text beginning with exactly "cannot write".
    if (!error.empty()) {
        QString text = QString::fromStdString(error);
        if (text.startsWith("cannot write"))
            text += ".\nChoose a target you may write to in the export dialog.";
        m_dialogs.Message(this, "Export data", text, IUserDialogs::Warning);
    }
    return false;
}

void CSpecieListView::mousePressEvent(QMouseEvent* event) {
    // The right button only opens the pop-up menu, over the selection as it stands.
    if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void CSpecieListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Sent wherever in the list the double click lands, also below the last row, and before the
    // table's own handling.
    emit DoubleClicked();
    QTableView::mouseDoubleClickEvent(event);
}

void CSpecieListView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_model->rowCount() == 0) return;
    // This is the row under the pointer, or -1 beside the rows. Set color acts on it even if it is
    // not selected, and is disabled for -1. An empty list opens no menu.
    const int row = indexAt(event->pos()).row();
    // The window's own commands, enabled as the window keeps them; Set color is this menu's own.
    auto add = [](QMenu& menu, QAction* command) {
        // Commands the window has not supplied are left out. The menu does not own the actions
        // added this way, so they outlive it.
        if (command) menu.addAction(command);
    };
    QMenu menu(this);
    for (QAction* command : {m_commands.copy, m_commands.cut, m_commands.remove, m_commands.paste})
        add(menu, command);
    menu.addSeparator();
    menu.addAction("Set color", this, [this, row] { SetColourOfRow(row); })->setEnabled(row >= 0);
    menu.addSeparator();
    QMenu* setAs = menu.addMenu("Set as");
    add(*setAs, m_commands.reagent);
    add(*setAs, m_commands.product);
    menu.addSeparator();
    add(menu, m_commands.exportTables);
    add(menu, m_commands.namesList);
    menu.exec(event->globalPos());
}
