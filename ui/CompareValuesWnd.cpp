/*
 * Compares a reference database with other open ones, tabulates the deviations and plots the
 * values behind the selected rows. SetDocuments fills the choices, Compare checks them and builds
 * m_result, and FillModel copies that into the item model, which a proxy sorts and filters for the
 * view. Row numbers taken from the view are proxy rows, and LineAt turns them back into lines of
 * m_result. The result points into databases the window does not own, so Forget drops table,
 * result and plots together when a compared document is cleared or closed.
 */
#include "ui/CompareValuesWnd.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <fstream>
#include <set>

#include "app/MorvaneDoc.h"
#include "curvex/IGrapher.h"
#include "engine/SpeciesEntry.h"
#include "plots/CompareChart.h"
#include "plots/IUserDialogs.h"
#include "species/NumberText.h"
#include "species/Specie.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListView.h"

namespace {

// Points of a curve over its range; enough for smooth polynomials at any window size.
constexpr int kCurvePoints = 240;

// The order has to follow ValueQuantity: ShowCurves casts a plot's index and the deviation box's
// index to that enum, and uses the enum to index both arrays.
const char* const kQuantities[] = {"Cp, J/(mol K)", "H, kJ/mol", "S, J/(mol K)", "G, kJ/mol"};
const char* const kQuantityNames[] = {"Cp", "H", "S", "G"};

// Distinct colours (0x00BBGGRR) for the lines drawn together.
const std::uint32_t kPalette[] = {0x00C05000, 0x000000D0, 0x00008000, 0x00800080,
                                  0x000080C0, 0x00808000, 0x00404040, 0x00FF0080,
                                  0x000060A0, 0x00A00000, 0x00008080, 0x00606000};

// The reference solid, each other database in a dash of its own.
int DashOf(int group) {
    // The dashes repeat after four databases: group 4, the fifth, is drawn with LT_DASH like group
    // 0.
    static const int kTypes[] = {LT_DASH, LT_DOT, LT_DASHDOT, LT_DASHDOTDOT};
    return kTypes[group % 4];
}

// Species names are taken as Latin-1, one character per byte, whereas titles and paths go through
// fromStdString, which expects UTF-8.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

QColor Highlight() {
    return QColor(255, 214, 204);
}

// The samples of @p value over [tmin, tmax].
template <typename Function>
void Sample(double tmin, double tmax, Function value, CCompareChart::Curve& curve) {
    // A range without width gets a single sample, which also keeps the division by points - 1
    // below from being by zero.
    const int points = tmax > tmin ? kCurvePoints : 1;
    for (int i = 0; i < points; ++i) {
        // Both ends are sampled: from 300 to 1000 K the step is 700 / 239, about 2.93 K, with i =
        // 0 at 300 and i = 239 at 1000.
        const double t = points == 1 ? tmin : tmin + (tmax - tmin) * i / (points - 1);
        const double y = value(t);
        // A value that is not finite drops its temperature too, so x and y stay equally long.
        if (!std::isfinite(y)) continue;
        curve.x.push_back(t);
        curve.y.push_back(y);
    }
}

}  // namespace

// The entries run parallel to the items of m_thresholdQuantity, whose index picks one. Offset 0 in
// a group is the other database's species name, so offset 3 is the third number of the row.
const std::vector<int>& CCompareValuesWnd::ThresholdColumns() {
    // dCp, dH, dS, dG, dH298, dS298 within a group.
    static const std::vector<int> columns = {3, 5, 7, 9, 11, 12};
    return columns;
}

CCompareValuesWnd::CCompareValuesWnd(CMainFrame& frame, IUserDialogs& dialogs)
    : QWidget(&frame, Qt::Window), m_frame(frame), m_dialogs(dialogs) {
    setObjectName("compareValues");
    // Closing destroys the window, so the next ShowFor builds a new one with default settings and
    // no comparison.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Compare values");

    m_reference = new QComboBox(this);
    m_others = new QListWidget(this);
    m_others->setMaximumHeight(80);
    m_match = new QComboBox(this);
    // Compare reads index 1 as MATCH_FORMULA and anything else as MATCH_NAME, so the order of the
    // items matters.
    m_match->addItems({"By name", "By composition and phase"});
    m_from = new QLineEdit(this);
    m_from->setPlaceholderText("common range");
    m_to = new QLineEdit(this);
    m_to->setPlaceholderText("common range");
    auto* compare = new QPushButton("Compare", this);
    compare->setObjectName("compareButton");
    // The databases and the window of temperatures on two rows, to leave the table and the
    // plots their room.
    m_others->setFlow(QListView::LeftToRight);
    m_others->setWrapping(true);
    m_others->setMaximumHeight(3 * m_others->fontMetrics().height());
    m_from->setMaximumWidth(90);
    m_to->setMaximumWidth(90);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel("Reference (A):", this), 0, 0);
    form->addWidget(m_reference, 0, 1);
    form->addWidget(new QLabel("Match:", this), 0, 2);
    form->addWidget(m_match, 0, 3);
    auto* window = new QHBoxLayout;
    window->addWidget(new QLabel("From", this));
    window->addWidget(m_from);
    window->addWidget(new QLabel("to", this));
    window->addWidget(m_to);
    window->addWidget(new QLabel("K", this));
    window->addWidget(compare);
    form->addLayout(window, 0, 4);
    form->addWidget(new QLabel("Compare with (B):", this), 1, 0);
    form->addWidget(m_others, 1, 1, 1, 4);
    form->setColumnStretch(1, 1);

    m_filter = new QLineEdit(this);
    m_filter->setPlaceholderText("Filter by name");
    m_filter->setClearButtonEnabled(true);
    m_thresholdQuantity = new QComboBox(this);
    m_thresholdQuantity->addItems(
        {"|dCp| >", "|dH| >", "|dS| >", "|dG| >", "|dH298| >", "|dS298| >"});
    m_threshold = new QDoubleSpinBox(this);
    m_threshold->setRange(0, 1e9);
    m_threshold->setDecimals(3);
    m_threshold->setValue(1.0);
    auto* exportButton = new QPushButton("Export...", this);
    exportButton->setObjectName("exportButton");
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_filter, 1);
    tools->addWidget(new QLabel("Mark", this));
    tools->addWidget(m_thresholdQuantity);
    tools->addWidget(m_threshold);
    tools->addWidget(exportButton);

    m_summary = new QLabel(this);
    m_model = new QStandardItemModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // The filter reads NamesRole rather than the visible text, so a row is also found by the name
    // its species has in another database.
    m_proxy->setFilterRole(NamesRole);
    m_proxy->setFilterKeyColumn(0);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_view = new QTableView(this);
    m_view->setModel(m_proxy);
    m_view->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section; column -1 undoes that and
    // shows the rows in the model's own order.
    m_view->sortByColumn(-1, Qt::AscendingOrder);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->verticalHeader()->hide();
    m_view->setWordWrap(false);

    auto* plots = new QWidget(this);
    auto* grid = new QGridLayout(plots);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int q = 0; q < 4; ++q) {
        m_plots[q] = new CCompareChart(kQuantityNames[q], kQuantities[q], plots);
        // Three plots fill the first row and the fourth goes to row 1, column 0 (3 / 3 and 3 % 3),
        // which leaves columns 1 and 2 of that row to the deviation plot.
        grid->addWidget(m_plots[q], q / 3, q % 3);
    }
    m_deviationPlot = new CCompareChart("Deviation B - A", kQuantities[0], plots);
    m_deviationQuantity = new QComboBox(plots);
    for (const char* quantity : kQuantities) m_deviationQuantity->addItem(quantity);
    auto* deviation = new QVBoxLayout;
    deviation->addWidget(m_deviationQuantity);
    deviation->addWidget(m_deviationPlot, 1);
    grid->addLayout(deviation, 1, 1, 1, 2);

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(form);
    topLayout->addLayout(tools);
    topLayout->addWidget(m_summary);
    topLayout->addWidget(m_view, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(plots);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(1200, 960);

    connect(compare, &QPushButton::clicked, this, &CCompareValuesWnd::Compare);
    connect(exportButton, &QPushButton::clicked, this, &CCompareValuesWnd::ExportTsv);
    connect(m_reference, &QComboBox::currentIndexChanged, this, &CCompareValuesWnd::FillOthers);
    // The typed text is matched literally, so brackets or a plus sign in a species name have no
    // special meaning.
    connect(m_filter, &QLineEdit::textChanged, m_proxy,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(m_thresholdQuantity, &QComboBox::currentIndexChanged, this,
            &CCompareValuesWnd::UpdateHighlight);
    connect(m_threshold, &QDoubleSpinBox::valueChanged, this, &CCompareValuesWnd::UpdateHighlight);
    connect(m_deviationQuantity, &QComboBox::currentIndexChanged, this,
            &CCompareValuesWnd::ShowCurves);
    // The selection model exists only once setModel has run, and giving the view another model
    // would replace it and leave this connection behind.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CCompareValuesWnd::ShowCurves);
    // The view reports an index of the proxy, which is the kind of row SelectRow expects.
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { SelectRow(index.row()); });
}

CCompareValuesWnd::~CCompareValuesWnd() = default;

// Keeps one window per frame by looking for an existing child first. The documents are set again
// in either case, and a comparison already shown survives as long as its documents are still among
// them.
CCompareValuesWnd* CCompareValuesWnd::ShowFor(CMainFrame& frame, IUserDialogs& dialogs) {
    auto* window = frame.findChild<CCompareValuesWnd*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) window = new CCompareValuesWnd(frame, dialogs);
    window->SetDocuments(frame.Documents());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

bool CCompareValuesWnd::event(QEvent* event) {
    // Databases opened since the window was last in front join the lists.
    if (event->type() == QEvent::WindowActivate) {
        const QList<CMorvaneDoc*> documents = m_frame.Documents();
        // A difference in number, identity or order counts as a change; without one the lists are
        // left alone.
        bool changed = documents.size() != m_documents.size();
        for (int i = 0; !changed && i < documents.size(); ++i)
            changed = documents[i] != m_documents[i];
        if (changed) SetDocuments(documents);
    }
    return QWidget::event(event);
}

// Replaces the offered documents while keeping the user's choices. The reference is remembered by
// pointer, since its index may shift: if the first of three documents closes, a reference at index
// 2 moves to index 1. A reference that has gone gives way to the first document.
void CCompareValuesWnd::SetDocuments(const QList<CMorvaneDoc*>& documents) {
    const QPointer<CMorvaneDoc> reference =
        m_reference->currentIndex() >= 0 && m_reference->currentIndex() < m_documents.size()
            ? m_documents[m_reference->currentIndex()]
            : nullptr;
    // The rows point into the compared databases: one that leaves takes them with it.
    for (const QPointer<CMorvaneDoc>& compared : m_compared)
        if (!compared || !documents.contains(compared.data())) {
            Forget("A compared database was closed.");
            // Forget has emptied m_compared, the list being walked, so the loop must not go on.
            break;
        }
    // Documents that stay are connected again below; without this each call would add another
    // connection and OnUpdate would run several times per change.
    for (const QPointer<CMorvaneDoc>& document : m_documents)
        if (document) disconnect(document, nullptr, this, nullptr);
    m_documents.clear();
    for (CMorvaneDoc* document : documents) {
        m_documents.push_back(document);
        connect(document, &CMorvaneDoc::Update, this, &CCompareValuesWnd::OnUpdate);
        // Qt clears the QPointers to an object before it emits destroyed, so the closing document
        // is already null here and drops out of the new list.
        connect(document, &QObject::destroyed, this, [this] {
            Forget("A compared database was closed.");
            QList<CMorvaneDoc*> left;
            for (const QPointer<CMorvaneDoc>& d : m_documents)
                if (d) left.push_back(d);
            SetDocuments(left);
        });
    }
    // Clearing and refilling the box would emit currentIndexChanged and run FillOthers on a
    // half-filled list; it is called once at the end instead.
    const QSignalBlocker blocker(m_reference);
    m_reference->clear();
    int current = 0;
    for (int i = 0; i < m_documents.size(); ++i) {
        m_reference->addItem(QString::fromStdString(m_documents[i]->GetTitle()));
        if (m_documents[i] == reference) current = i;
    }
    m_reference->setCurrentIndex(m_documents.isEmpty() ? -1 : current);
    FillOthers();
}

// Rebuilds the list without the current reference and carries the ticks over by document rather
// than by position.
void CCompareValuesWnd::FillOthers() {
    // The stored pointers may belong to documents that have closed, so they are compared by
    // address and not followed.
    std::set<const CMorvaneDoc*> ticked;
    for (int i = 0; i < m_others->count(); ++i)
        if (m_others->item(i)->checkState() == Qt::Checked)
            ticked.insert(static_cast<const CMorvaneDoc*>(
                m_others->item(i)->data(Qt::UserRole).value<const void*>()));
    m_others->clear();
    const int reference = m_reference->currentIndex();
    for (int i = 0; i < m_documents.size(); ++i) {
        if (i == reference) continue;
        // The item is created outside the list and added last, because the test for the first item
        // needs count() to be still 0. From addItem on the list owns it.
        auto* item = new QListWidgetItem(QString::fromStdString(m_documents[i]->GetTitle()));
        item->setData(Qt::UserRole,
                      QVariant::fromValue(static_cast<const void*>(m_documents[i].data())));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The first other database is ticked until the user says otherwise.
        const bool on = ticked.empty() ? m_others->count() == 0 : ticked.count(m_documents[i]);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        m_others->addItem(item);
    }
}

// Checks every input before building anything. The old comparison is dropped first, so each early
// return leaves an empty table and a summary that says why.
bool CCompareValuesWnd::Compare() {
    Forget(QString());
    const int reference = m_reference->currentIndex();
    if (reference < 0 || reference >= m_documents.size() || !m_documents[reference]) {
        m_summary->setText("Open two databases to compare.");
        return false;
    }
    // The reference takes index 0, so the other database k of the result is the document at k + 1;
    // DocumentOf relies on this shift.
    QList<QPointer<CMorvaneDoc>> compared = {m_documents[reference]};
    for (int i = 0; i < m_others->count(); ++i)
        if (m_others->item(i)->checkState() == Qt::Checked)
            compared.push_back(static_cast<CMorvaneDoc*>(
                const_cast<void*>(m_others->item(i)->data(Qt::UserRole).value<const void*>())));
    if (compared.size() < 2) {
        m_summary->setText("Tick a database to compare with.");
        return false;
    }
    for (const QPointer<CMorvaneDoc>& document : compared)
        if (!document || document->IsLoading()) {
            m_summary->setText("Wait until every database has loaded.");
            return false;
        }
    ValueComparison::Options options;
    options.match = m_match->currentIndex() == 1 ? MATCH_FORMULA : MATCH_NAME;
    // Both fields go through the same checks. An empty one is skipped and leaves its bound at the
    // default of Options.
    for (auto [edit, bound] : {std::pair{m_from, &options.from}, std::pair{m_to, &options.to}}) {
        const std::string text = edit->text().trimmed().toStdString();
        if (text.empty()) continue;
        std::size_t used = 0;
        const double value = ParseDouble(text, &used);
        // The whole text has to be consumed by the parser, so a number with trailing characters is
        // refused. Writing the test as !(value >= 0) also turns away NaN, which value < 0 would
        // let through.
        if (used != text.size() || !(value >= 0)) {
            m_summary->setText("The temperatures are numbers of kelvins not below 0.");
            return false;
        }
        *bound = value;
    }
    if (options.from > options.to) {
        m_summary->setText("The lower temperature is above the upper one.");
        return false;
    }
    std::vector<const CSpeciesDBEx*> others;
    for (int k = 1; k < compared.size(); ++k) others.push_back(&compared[k]->GetDatabase());
    m_result.Build(compared[0]->GetDatabase(), others, ValueComparison(options));
    // Set only once every check has passed, so that m_compared and m_result describe the same
    // comparison.
    m_compared = compared;
    FillModel();
    int without = 0;
    // A negative relativeCp marks a line without a common temperature range, and each such line
    // adds 1.
    for (const ValueComparisonTable::Line& line : m_result.Lines()) without += line.relativeCp < 0;
    QStringList names;
    for (int k = 1; k < compared.size(); ++k)
        names << QString("B%1 %2").arg(k).arg(QString::fromStdString(compared[k]->GetTitle()));
    // The two texts are put in by one arg call, so a title that itself contains something like %4
    // is not taken for a placeholder.
    m_summary->setText(QString("%1 rows, %2 without a common range. A: %3; %4. Deviations B - A; "
                               "double click a row to select its species.")
                           .arg(m_result.Lines().size())
                           .arg(without)
                           .arg(QString::fromStdString(compared[0]->GetTitle()), names.join(", ")));
    return true;
}

// Lays out one row per line of the result: the reference name in column 0, then for each other
// database a group holding its species name followed by the numbers.
void CCompareValuesWnd::FillModel() {
    // This removes the column headers as well as the rows, hence the labels are set again below.
    m_model->clear();
    const std::vector<std::string> header = m_result.Header();
    QStringList labels;
    for (const std::string& column : header) labels << QString::fromStdString(column);
    m_model->setColumnCount(labels.size());
    m_model->setHorizontalHeaderLabels(labels);
    const std::size_t group = ValueComparisonTable::GroupColumns().size();
    const std::vector<ValueComparisonTable::Line>& lines = m_result.Lines();
    m_model->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ValueComparisonTable::Line& line = lines[i];
        const int at = static_cast<int>(i);
        QString names = Latin1(m_result.ReferenceName(line));
        m_model->setItem(at, 0, new QStandardItem(names));
        for (int k = 0; k < m_result.Others(); ++k) {
            // If a group had 13 columns, the first database would start at column 1 and the second
            // at 1 + 13 = 14.
            const int first = 1 + k * static_cast<int>(group);
            const ValueComparisonRow* row = m_result.Row(line, k);
            // Each cell gets an item even where this database lacks the species, because
            // UpdateHighlight uses the items without testing for null.
            for (int column = first; column < first + static_cast<int>(group); ++column)
                m_model->setItem(at, column, new QStandardItem);
            if (!row) continue;
            m_model->item(at, first)->setText(Latin1(row->nameB));
            names += '\n' + Latin1(row->nameB);
            // At full precision, so that sorting and the threshold see what was computed.
            const std::vector<double> numbers = ValueComparisonTable::Numbers(*row);
            // A number that is not finite leaves its cell without display data, which the
            // threshold test then passes over.
            for (std::size_t n = 0; n < numbers.size(); ++n)
                if (std::isfinite(numbers[n]))
                    m_model->item(at, first + 1 + static_cast<int>(n))
                        ->setData(numbers[n], Qt::DisplayRole);
        }
        QStandardItem* first = m_model->item(at, 0);
        first->setData(names, NamesRole);
        // The proxy's row numbers change with sorting and filtering, so the row carries the index
        // of its line with it.
        first->setData(static_cast<int>(i), LineRole);
        if (line.relativeCp < 0) first->setToolTip("No common temperature range");
    }
    // A new comparison starts in the order Build gave its lines, whatever column was sorted
    // before.
    m_view->sortByColumn(-1, Qt::AscendingOrder);
    m_view->resizeColumnsToContents();
    UpdateHighlight();
}

// Marks a row when the chosen quantity exceeds the limit in at least one group. The cell is at 1 +
// k * group + offset, so with groups of 13 the dCp of the second database is in column 1 + 13 + 3
// = 17.
void CCompareValuesWnd::UpdateHighlight() {
    const int offset = ThresholdColumns()[static_cast<std::size_t>(
        std::max(0, m_thresholdQuantity->currentIndex()))];
    const double limit = m_threshold->value();
    const int group = static_cast<int>(ValueComparisonTable::GroupColumns().size());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        bool beyond = false;
        for (int k = 0; k < m_result.Others() && !beyond; ++k) {
            const QVariant value =
                m_model->item(row, 1 + k * group + offset)->data(Qt::DisplayRole);
            // The sign is ignored and the limit itself is not beyond: with a limit of 1, a
            // deviation of -1.5 marks the row and 1.0 does not.
            beyond = value.isValid() && std::fabs(value.toDouble()) > limit;
        }
        // The whole row is written either way, since an empty QVariant is what removes the colour
        // of an earlier threshold.
        for (int column = 0; column < m_model->columnCount(); ++column)
            m_model->item(row, column)
                ->setData(beyond ? QVariant(Highlight()) : QVariant(), Qt::BackgroundRole);
    }
}

bool CCompareValuesWnd::IsHighlighted(int row) const {
    return m_proxy->index(row, 0).data(Qt::BackgroundRole).isValid();
}

// Goes from a shown row through LineRole to the line. The pointer is into m_result and lasts until
// the next Build or Forget.
const ValueComparisonTable::Line* CCompareValuesWnd::LineAt(int row) const {
    const QVariant line = m_proxy->index(row, 0).data(LineRole);
    // A row number outside the table gives an invalid index and so no data.
    if (!line.isValid()) return nullptr;
    const int index = line.toInt();
    if (index < 0 || index >= static_cast<int>(m_result.Lines().size())) return nullptr;
    return &m_result.Lines()[static_cast<std::size_t>(index)];
}

CMorvaneDoc* CCompareValuesWnd::DocumentOf(int group) const {
    return group + 1 < m_compared.size() ? m_compared[group + 1].data() : nullptr;
}

// Runs as a slot, since it learns which document changed from sender(). Other hints leave the
// comparison in place.
void CCompareValuesWnd::OnUpdate(const PlotHint& hint) {
    if (hint.code != HINT_CONTENTS_CLEARED) return;
    auto* document = qobject_cast<CMorvaneDoc*>(sender());
    for (const QPointer<CMorvaneDoc>& compared : m_compared)
        if (compared == document) {
            Forget("A compared database changed: compare again.");
            // Forget has just emptied the list this loop walks.
            return;
        }
}

void CCompareValuesWnd::Forget(const QString& why) {
    // With nothing to forget, the summary stays as it is, so a message already shown is not
    // replaced by a later one.
    if (m_result.Lines().empty() && m_compared.isEmpty()) return;
    m_view->selectionModel()->clearSelection();
    // The rows go before the result they index, so no shown row is left with a line number into an
    // empty table.
    m_model->clear();
    m_result = ValueComparisonTable();
    m_compared.clear();
    for (CCompareChart* plot : m_plots) plot->SetCurves({});
    m_deviationPlot->SetCurves({});
    // Compare passes an empty reason because it writes its own summary afterwards.
    if (!why.isEmpty()) m_summary->setText(why);
}

// Rebuilds all five plots from the selection, so an empty selection empties them. One selected row
// found in two other databases gives each quantity plot three curves, one solid and two dashed,
// and the deviation plot up to two.
void CCompareValuesWnd::ShowCurves() {
    std::vector<CCompareChart::Curve> curves[4];
    std::vector<CCompareChart::Curve> deviations;
    const auto quantity =
        static_cast<ValueQuantity>(std::max(0, m_deviationQuantity->currentIndex()));
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // The selection comes in no promised order; sorting by row makes the colours and the cut at
    // kMaxCurveLines follow the table from the top.
    std::sort(rows.begin(), rows.end());
    int drawn = 0;
    for (const QModelIndex& index : rows) {
        if (drawn == kMaxCurveLines) break;
        const ValueComparisonTable::Line* line = LineAt(index.row());
        if (!line) continue;
        // The palette has as many colours as kMaxCurveLines allows lines, 12, so no two lines
        // drawn together share one.
        const std::uint32_t colour = kPalette[drawn++ % std::size(kPalette)];
        bool first = true;
        for (int k = 0; k < m_result.Others(); ++k) {
            const ValueComparisonRow* row = m_result.Row(*line, k);
            // first stays true here, so the reference is drawn with the next database that does
            // have the species.
            if (!row) continue;
            const CSpecie* records[2] = {row->entryA->species.get(), row->entryB->species.get()};
            // The reference once, however many databases it is compared with.
            for (int side = first ? 0 : 1; side < 2; ++side) {
                double tmin = 0, tmax = 0;
                // Each record is drawn over its own full range, which may reach beyond the range
                // the two have in common.
                records[side]->GetTemperatureRange(tmin, tmax);
                for (int q = 0; q < 4; ++q) {
                    CCompareChart::Curve curve;
                    curve.name = side == 0 ? row->nameA : row->nameB;
                    curve.colour = colour;
                    curve.lineType = side == 0 ? LT_SOLID : DashOf(k);
                    Sample(
                        tmin, tmax,
                        [&](double t) {
                            return ValueComparison::Value(*records[side],
                                                          static_cast<ValueQuantity>(q), t);
                        },
                        curve);
                    curves[q].push_back(std::move(curve));
                }
            }
            first = false;
            // Without a common range the two records keep their own curves but have no deviation
            // to draw.
            if (!row->common) continue;
            CCompareChart::Curve curve;
            curve.name = row->nameB + " - " + row->nameA;
            curve.colour = colour;
            // With a single other database no dash is needed to tell the deviations apart.
            curve.lineType = m_result.Others() == 1 ? LT_SOLID : DashOf(k);
            Sample(
                row->tmin, row->tmax,
                [&](double t) {
                    // The sign is B minus A: 75.5 against a reference of 75.3 is drawn at +0.2.
                    return ValueComparison::Value(*records[1], quantity, t) -
                           ValueComparison::Value(*records[0], quantity, t);
                },
                curve);
            deviations.push_back(std::move(curve));
        }
    }
    for (int q = 0; q < 4; ++q) m_plots[q]->SetCurves(curves[q]);
    m_deviationPlot->SetTitle(QString("Deviation B - A of ") + kQuantityNames[quantity]);
    if (m_deviationPlot->Chart())
        m_deviationPlot->Chart()->SetString(GI_YLABEL, kQuantities[quantity]);
    m_deviationPlot->SetCurves(deviations);
}

// Selects the line's species in the reference and in each compared database that has it; false
// when the row has no line or nothing is compared.
bool CCompareValuesWnd::SelectRow(int row) {
    const ValueComparisonTable::Line* line = LineAt(row);
    if (!line || m_compared.isEmpty()) return false;
    // Each document is asked to select its record alone; its windows' lists show it.
    auto select = [this](CMorvaneDoc* document, const SpeciesEntry* entry) {
        // A document that has closed is null through its QPointer and is passed over.
        if (!document || !entry) return;
        document->SelectOnly(*entry);
        // The lists follow the document; each shows the row.
        for (CChildFrame* child : m_frame.Children())
            if (&child->Document() == document)
                child->SpeciesList().SelectSpecies(entry->identifier);
    };
    bool any = false;
    for (int k = 0; k < m_result.Others(); ++k) {
        const ValueComparisonRow* compared = m_result.Row(*line, k);
        if (!compared) continue;
        // any also tells whether the reference has been handled, so it is selected once however
        // many databases match.
        if (!any) select(m_compared[0], compared->entryA);
        select(DocumentOf(k), compared->entryB);
        any = true;
    }
    return any;
}

// Writes the header and the shown rows from the result itself, not from the cells' text. False
// means that nothing was compared, the file choice was cancelled or the writing failed.
bool CCompareValuesWnd::ExportTsv() {
    if (m_result.Lines().empty()) {
        m_summary->setText("Nothing to export: compare first.");
        return false;
    }
    const QString folder = m_compared.isEmpty() || !m_compared[0]
                               ? QString()
                               : QString::fromStdString(m_compared[0]->GetFolder());
    const QString proposed = folder.isEmpty() ? "comparison.tsv" : folder + "/comparison.tsv";
    const QString path = m_dialogs.SaveFilePath(this, "Export comparison", proposed,
                                                "Tab-separated values (*.tsv);;Text files (*.txt)");
    if (path.isEmpty()) return false;
    // Binary mode keeps the line ends as a single '\n' on every platform, and an existing file is
    // replaced.
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    auto write = [&out](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << fields[i];
        out << '\n';
    };
    write(m_result.Header());
    // Walking the proxy leaves out filtered rows and keeps the sorted order.
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        if (const ValueComparisonTable::Line* line = LineAt(row)) write(m_result.Fields(*line));
    // Closing flushes what is still buffered, so a full disk shows in the stream's state tested
    // next, as does a file that could not be opened.
    out.close();
    if (!out) {
        m_dialogs.Message(this, "Compare values", QString("Cannot write %1.").arg(path),
                          IUserDialogs::Warning);
        return false;
    }
    return true;
}
