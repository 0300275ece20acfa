/*
 * Lets the user build a reaction from species in two editable lists and turns a balanced one into
 * curves over temperature. m_reaction holds the reaction itself, and each row mirrors one species
 * of a side. Added species, edited coefficients, deleted rows and the clear commands change both
 * and end in RefreshReaction, which recolours the equation and enables or disables the Update
 * button and the dependence list. UpdateDependences checks the range, computes into m_values and
 * has ShowDependence send one curve out by signal; an unbalanced reaction sends an empty record
 * instead.
 */
#include "plots/ReactionView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/MorvaneDoc.h"
#include "engine/SpeciesEntry.h"
#include "plots/ChartDataRecord.h"
#include "plots/ReacWnd.h"
#include "species/Specie.h"

namespace {

// Item data of a row: the species entry the species list sent.
constexpr int kEntryRole = Qt::UserRole;
// The label the reaction agrees with; an edit that the reaction refuses goes back to it.
constexpr int kAcceptedRole = Qt::UserRole + 1;

// The id ties a list row, this table and the computed values together; text is what the list shows
// and yTitle goes to the chart's axis.
struct DependenceInfo {
    const char* text;
    int id;
    std::uint32_t colour;  // 0x00BBGGRR
    const char* yTitle;
};

// Red sits in the lowest byte of a colour, so 0x000080 is a dark red and 0x800000 a dark blue. The
// order here does not show, since the list sorts its rows by text.
const DependenceInfo kDependences[] = {
    {"Free Gibbs energy", DEPENDENCE_GIBBS_ENERGY, 0x000080, "Free Gibbs energy"},
    {"Equilibrium constant (pressure units)", DEPENDENCE_LG_KP, 0x800000, "lg(Kp)"},
    {"Equilibrium constant (concentration units)", DEPENDENCE_LG_KC, 0x800080, "lg(Kc)"},
    {"Reaction heat", DEPENDENCE_REACTION_HEAT, 0x008000, "Reaction heat, kJoul/mole"},
};

// The pointer is kept in the item data as an integer and the row does not own it, so it must not
// be followed once the database has been replaced; OnDocumentUpdate clears the rows for that
// reason.
const SpeciesEntry* EntryOf(const QTreeWidgetItem* item) {
    return reinterpret_cast<const SpeciesEntry*>(item->data(0, kEntryRole).value<quintptr>());
}

// %g drops trailing zeros, so 2.0 shows as 2 and 0.5 stays 0.5.
QString Coefficient(double value) {
    return QString::asprintf("%g", value);
}

}  // namespace

CReactionView::CReactionView(CMorvaneDoc& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    m_equation = new QLabel(this);
    m_equation->setFont(EquationFont());
    m_equation->setAlignment(Qt::AlignCenter);
    m_equation->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* toolHost = new QWidget(this);
    CreateToolBar(toolHost);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_equation, 0, 0, 1, 2);
    // CreateSideBox also sets the list pointer passed to it, so both calls have to come before the
    // connections below that use m_reagents and m_products.
    grid->addWidget(CreateSideBox("Reagents ", m_reagents), 1, 0);
    grid->addWidget(CreateSideBox("Products", m_products), 1, 1);
    grid->addWidget(toolHost, 2, 0, 1, 2);
    grid->addWidget(CreateRangeBox(), 3, 0);
    grid->addWidget(CreateDependenceBox(), 3, 1);
    grid->setRowStretch(1, 1);

    connect(m_reagents, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { OnLabelEdited(item, column, true); });
    connect(m_products, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { OnLabelEdited(item, column, false); });
    connect(&m_document, &CMorvaneDoc::Update, this, &CReactionView::OnDocumentUpdate);
    // The clear commands follow the rows of the two sides, however they come and go.
    for (const QTreeWidget* side : {m_reagents, m_products}) {
        // The models are watched instead of the lists because a QSignalBlocker on a list, as in
        // AddSpecies, silences the widget's signals but not those of its model.
        const QAbstractItemModel* rows = side->model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, &CReactionView::UpdateClearCommands);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &CReactionView::UpdateClearCommands);
        connect(rows, &QAbstractItemModel::modelReset, this, &CReactionView::UpdateClearCommands);
    }
    // The models report changes only, so the starting state of two empty lists is set by hand.
    UpdateClearCommands();

    m_note = new CReacWnd(EquationFont(), this);
    // Until now RefreshReaction returns at once; it needs the equation label, the Update button
    // and the dependence list to exist.
    m_initialized = true;
    RefreshReaction();
}

CReactionView::~CReactionView() {
    // The lists empty their rows as they go, after this view has stopped being one.
    for (const QTreeWidget* side : {m_reagents, m_products}) side->model()->disconnect(this);
}

QFont CReactionView::EquationFont() {
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    return font;
}

QWidget* CReactionView::CreateSideBox(const QString& title, QTreeWidget*& list) {
    auto* box = new QGroupBox(title, this);
    list = new QTreeWidget(box);
    list->setColumnCount(2);
    list->setHeaderLabels({"Count", "Specie"});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    // Editing always goes to the coefficient, wherever the row was double-clicked.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(true);
    // Brings the list's Delete and F2 keys to eventFilter.
    list->installEventFilter(this);
    connect(list, &QTreeWidget::itemDoubleClicked, list,
            [list](QTreeWidgetItem* item) { list->editItem(item, 0); });
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    return box;
}

QWidget* CReactionView::CreateRangeBox() {
    auto* box = new QGroupBox("Temperature range", this);
    m_from = new QLineEdit("300", box);
    m_to = new QLineEdit("5000", box);
    m_step = new QLineEdit("25", box);
    m_update = new QPushButton("Update", box);
    m_rangeMessage = new QLabel(box);
    m_rangeMessage->setStyleSheet("color: rgb(128, 0, 0);");
    m_rangeMessage->setWordWrap(true);
    // Room for the message from the start, so that a refused range neither moves the form nor
    // makes it scroll; a text longer than the room shows whole in its tool tip.
    m_rangeMessage->setFixedHeight(2 * m_rangeMessage->fontMetrics().lineSpacing() + 2);
    // An ignored width keeps a long message from widening the form; it wraps within the space
    // there is.
    m_rangeMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_rangeMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* form = new QFormLayout;
    form->addRow("From", m_from);
    form->addRow("To", m_to);
    form->addRow("Step", m_step);
    auto* layout = new QHBoxLayout(box);
    layout->addLayout(form);
    auto* side = new QVBoxLayout;
    side->addWidget(m_update);
    side->addWidget(m_rangeMessage, 1);
    layout->addLayout(side);
    connect(m_update, &QPushButton::clicked, this, &CReactionView::UpdateDependences);
    return box;
}

QWidget* CReactionView::CreateDependenceBox() {
    auto* box = new QGroupBox("Dependences :", this);
    m_dependences = new QListWidget(box);
    m_dependences->setSortingEnabled(true);
    for (const DependenceInfo& info : kDependences) {
        auto* item = new QListWidgetItem(info.text, m_dependences);
        // Sorting moves the rows about, so the id and not the row number tells which dependence a
        // row stands for.
        item->setData(Qt::UserRole, info.id);
    }
    m_inverse = new QCheckBox("Show 1000/T instead of T", box);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_dependences);
    layout->addWidget(m_inverse);
    // Connected after the list is filled. Picking another dependence computes the whole range
    // again with what the fields hold now, so an edited From or Step takes effect here too, not
    // just with the Update button.
    connect(m_dependences, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_reaction.IsBalanced()) UpdateDependences();
    });
    connect(m_inverse, &QCheckBox::clicked, this, &CReactionView::UpdateDependences);
    return box;
}

void CReactionView::CreateToolBar(QWidget* host) {
    auto* bar = new QToolBar(host);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(24, 24));
    const QStyle* s = style();
    m_clearReagents = bar->addAction(s->standardIcon(QStyle::SP_ArrowLeft), "Clear reagents", this,
                                     &CReactionView::ClearReagents);
    m_clearReagents->setToolTip("Delete all reagents");
    m_clearProducts = bar->addAction(s->standardIcon(QStyle::SP_ArrowRight), "Clear products", this,
                                     &CReactionView::ClearProducts);
    m_clearProducts->setToolTip("Delete all products");
    m_clearAll = bar->addAction(s->standardIcon(QStyle::SP_DialogResetButton), "Clear all", this,
                                &CReactionView::ClearAll);
    m_clearAll->setToolTip("Clear reaction");
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch();
}

// Adding a species that is already on that side raises its coefficient by one instead of making a
// second row: a row showing 2 goes to 3, one showing 0.5 to 1.5. The two sides are kept apart, so
// a species may have a row on each.
void CReactionView::AddSpecies(const SpeciesEntry* entry, bool reagent) {
    if (!entry || !entry->species) return;
    const CSpecie& species = *entry->species;
    const std::string& name = species.GetName();
    const double coefficient = (reagent ? m_reaction.GetReagentCoefficient(name)
                                        : m_reaction.GetProductCoefficient(name)) +
                               1;
    if (reagent)
        m_reaction.AddReagent(species, coefficient);
    else
        m_reaction.AddProduct(species, coefficient);

    QTreeWidget& list = reagent ? *m_reagents : *m_products;
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list.topLevelItemCount() && !row; ++i)
        if (EntryOf(list.topLevelItem(i)) == entry) row = list.topLevelItem(i);
    {
        // Filling the row would otherwise fire itemChanged and run OnLabelEdited on a row whose
        // accepted label is not set yet.
        const QSignalBlocker blocker(list);
        if (!row) {
            row = new QTreeWidgetItem(&list);
            // editItem opens an editor only on a row with this flag, and with the edit triggers
            // off it is the way into the coefficient.
            row->setFlags(row->flags() | Qt::ItemIsEditable);
            row->setText(1, QString::fromLatin1(name.c_str()));
            row->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
        }
        row->setText(0, Coefficient(coefficient));
        row->setData(0, kAcceptedRole, row->text(0));
    }
    RefreshReaction();
    const bool balanced = m_reaction.IsBalanced();
    // The note takes its text from the equation label, so RefreshReaction has to run first.
    m_note->ShowNote(m_equation->text(), mapToGlobal(rect().topRight()), 2000, balanced);
    const QWidget* focus = QApplication::focusWidget();
    // The curve follows at once only while the keyboard focus is in this view. Otherwise it waits
    // for the Update button or another choice in the range or dependence boxes.
    if (balanced && (hasFocus() || (focus && isAncestorOf(focus)))) UpdateDependences();
}

// Brings everything that depends on the balance into line with m_reaction; whoever changes the
// reaction calls it afterwards. A balanced reaction sends no curve from here, that is left to
// UpdateDependences.
void CReactionView::RefreshReaction() {
    if (!m_initialized) return;
    m_shownBalanced = m_reaction.IsBalanced();
    m_equation->setText(QString::fromLatin1(m_reaction.GetEquationText().c_str()));
    m_equation->setStyleSheet(m_shownBalanced ? "color: rgb(0, 128, 0);"
                                              : "color: rgb(128, 0, 0);");
    m_update->setEnabled(m_shownBalanced);
    m_dependences->setEnabled(m_shownBalanced);
    if (!m_shownBalanced) emit MRVM_UPDATE_GRAPHIC_WINDOW(0, nullptr);
}

void CReactionView::UpdateClearCommands() {
    const bool reagents = m_reagents->topLevelItemCount() > 0;
    const bool products = m_products->topLevelItemCount() > 0;
    m_clearReagents->setEnabled(reagents);
    m_clearProducts->setEnabled(products);
    m_clearAll->setEnabled(reagents || products);
}

void CReactionView::ShowRangeMessage(const QString& text) {
    m_rangeMessage->setText(text);
    m_rangeMessage->setToolTip(text);
}

void CReactionView::UpdateDependences() {
    bool fromOk = false, toOk = false, stepOk = false;
    const double from = m_from->text().trimmed().toDouble(&fromOk);
    const double to = m_to->text().trimmed().toDouble(&toOk);
    const double step = m_step->text().trimmed().toDouble(&stepOk);
    if (!fromOk || !toOk || !stepOk) {
        ShowRangeMessage("From, To and Step must be numbers.");
        return;
    }
    if (!(from > 0) || !(step > 0)) {
        ShowRangeMessage("From and Step must be greater than 0.");
        return;
    }
    std::string error;
    if (!m_reaction.ComputeDependences(from, to, step, m_inverse->isChecked(), m_values, &error)) {
        // The check box stays enabled for an unbalanced reaction, so a click on it can lead here;
        // that failure is not reported as a fault of the range.
        if (m_reaction.IsBalanced()) ShowRangeMessage(QString::fromStdString(error));
        return;
    }
    ShowRangeMessage(QString());
    if (m_dependences->selectedItems().isEmpty()) {
        // Selecting the row would fire itemSelectionChanged and enter this method a second time.
        // Row 0 of the sorted list is "Equilibrium constant (concentration units)".
        const QSignalBlocker blocker(m_dependences);
        m_dependences->setCurrentRow(0);
    }
    const QList<QListWidgetItem*> selected = m_dependences->selectedItems();
    if (!selected.isEmpty()) ShowDependence(selected.first()->data(Qt::UserRole).toInt());
}

void CReactionView::ShowDependence(int id) {
    const std::vector<double>* values = m_values.Get(id);
    // An id without computed values sends nothing, so the window keeps what it shows.
    if (!values) return;
    ChartDataRecord record;
    for (const DependenceInfo& info : kDependences)
        if (info.id == id) {
            record.colour = info.colour;
            record.yTitle = info.yTitle;
        }
    record.name = m_reaction.GetEquationText();
    record.x = m_values.abscissa;
    record.y = *values;
    record.xTitle = m_inverse->isChecked() ? "1000/T, [1/K]" : "T, [K]";
    record.markerX = 1000.0;
    // The record is a local that ends with this method, so a receiver has to copy what it wants to
    // keep and must not hold on to the pointer.
    emit MRVM_UPDATE_GRAPHIC_WINDOW(1, &record);
}

void CReactionView::ClearReagents() {
    m_reaction.RemoveReagent("");
    m_reagents->clear();
    RefreshReaction();
}

void CReactionView::ClearProducts() {
    m_reaction.RemoveProduct("");
    m_products->clear();
    RefreshReaction();
}

// Reaction and rows are emptied together, because a row left behind would let an edit or a Delete
// name a species the reaction no longer has.
void CReactionView::ClearAll() {
    m_reaction.ClearReaction();
    m_reagents->clear();
    m_products->clear();
    RefreshReaction();
}

// Runs on every change of an item, so it first leaves out the species column and labels equal to
// the accepted one. With 2 accepted, typing abc puts 2 back; typing 3 makes 3 the new accepted
// label if the reaction takes it.
void CReactionView::OnLabelEdited(QTreeWidgetItem* item, int column, bool reagent) {
    if (column != 0) return;
    const QString accepted = item->data(0, kAcceptedRole).toString();
    const QString typed = item->text(0).trimmed();
    if (typed == accepted) return;
    bool number = false;
    const double value = typed.toDouble(&number);
    const SpeciesEntry* entry = EntryOf(item);
    QTreeWidget* list = item->treeWidget();
    // Both branches write to the item, which would call this method again from within.
    const QSignalBlocker blocker(list);
    if (number && entry && m_reaction.SetCoefficient(entry->species->GetName(), value, reagent)) {
        // The text is kept as typed, so 2.50 stays 2.50 and is not reformatted by Coefficient.
        item->setText(0, typed);
        item->setData(0, kAcceptedRole, typed);
    } else {
        item->setText(0, accepted);
    }
    RefreshReaction();
}

void CReactionView::RemoveSelectedRow(QTreeWidget& list, bool reagent) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty()) return;
    QTreeWidgetItem* item = selected.first();
    if (const SpeciesEntry* entry = EntryOf(item)) {
        if (reagent)
            m_reaction.RemoveReagent(entry->species->GetName());
        else
            m_reaction.RemoveProduct(entry->species->GetName());
    }
    // Deleting the item also takes it out of the list, and its model then reports the removed row
    // to UpdateClearCommands. The entry has to be read from it before this.
    delete item;
    RefreshReaction();
}

bool CReactionView::eventFilter(QObject* watched, QEvent* event) {
    const bool list = watched == m_reagents || watched == m_products;
    if (list && event->type() == QEvent::ShortcutOverride) {
        // Delete and F2 belong to the list here: the window's Delete would remove the species
        // selected in the species list from the database.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_F2) {
            // Accepting the override keeps Qt from running a shortcut and has it deliver the key
            // as an ordinary key press, which the branch below handles.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && list) {
        auto* list = static_cast<QTreeWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            RemoveSelectedRow(*list, list == m_reagents);
            // The key counts as handled even with no row selected, so it goes no further.
            return true;
        }
        if (key == Qt::Key_F2 && list->currentItem()) {
            list->editItem(list->currentItem(), 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Only these two hints touch the reaction; a change of the selection or the temperature leaves it
// as it is.
void CReactionView::OnDocumentUpdate(const PlotHint& hint) {
    // The rows point into the database, which is about to be, or has been, replaced.
    if (hint.code == HINT_CONTENTS_CLEARED || hint.code == HINT_LOAD_FINISHED) ClearAll();
}
