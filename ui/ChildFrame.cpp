/*
 * Builds one document window from nested splitters: the tabs and the enthalpy plot on top, the
 * heat capacity and entropy plots below. Changes in the document, its selection, the tabs, the
 * list and the source caret all end in the one signal StatusChanged, while the text functions
 * compute their answer from the current state when called. Splitter drags and resizes also
 * announce the screen rectangle of the right-hand plot column. Both rows must keep the same column
 * widths, so whatever sets one row's sizes copies them to the other.
 */
#include "ui/ChildFrame.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/MorvaneDoc.h"
#include "plots/EnthalpyView.h"
#include "plots/EntropyView.h"
#include "plots/HeatCapacityView.h"
#include "plots/ReactionView.h"
#include "species/NumberText.h"
#include "ui/DebugView.h"
#include "ui/SourceView.h"
#include "ui/SpecieListView.h"
#include "ui/ValuesView.h"

// The document must not be null, as it is dereferenced while the views are built.
CChildFrame::CChildFrame(CMorvaneDoc* document, CSpeciesClipboard& clipboard, IUserDialogs& dialogs,
                         QWidget* parent)
    : QWidget(parent), m_document(document) {
    setAcceptDrops(true);

    // A widget created with a splitter as its parent joins that splitter, so the order of creation
    // sets the layout: m_top above m_bottom, the tabs left of the enthalpy plot.
    m_rows = new QSplitter(Qt::Vertical, this);
    m_top = new QSplitter(Qt::Horizontal, m_rows);
    m_bottom = new QSplitter(Qt::Horizontal, m_rows);
    m_tabs = new QTabWidget(m_top);
    m_top->addWidget(m_tabs);
    m_enthalpy = new CEnthalpyView(*m_document, m_top);
    m_top->addWidget(m_enthalpy);
    m_heatCapacity = new CHeatCapacityView(*m_document, m_bottom);
    m_bottom->addWidget(m_heatCapacity);
    m_entropy = new CEntropyView(*m_document, m_bottom);
    m_bottom->addWidget(m_entropy);
    for (CGraphView* plot :
         {static_cast<CGraphView*>(m_enthalpy), static_cast<CGraphView*>(m_heatCapacity),
          static_cast<CGraphView*>(m_entropy)})
        plot->SetDialogs(&dialogs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rows);

    m_speciesList = new CSpecieListView(*m_document, clipboard, dialogs);
    m_values = new CValuesView(*m_document);
    m_log = new CDebugView(*m_document);
    m_source = new CSourceView(*m_document);
    m_reactions = new CReactionView(*m_document);
    const QStyle* style = this->style();
    // The order of the addTab calls must agree with the TAB_ constants, which are used as tab
    // indices. addTab also takes ownership of these views, which were created without a parent.
    m_tabs->addTab(m_speciesList, style->standardIcon(QStyle::SP_FileDialogDetailedView),
                   "Species list");
    m_tabs->addTab(m_values, style->standardIcon(QStyle::SP_FileDialogInfoView), "Exact values");
    m_tabs->addTab(m_log, style->standardIcon(QStyle::SP_MessageBoxInformation), "Loading info");
    m_tabs->addTab(m_source, style->standardIcon(QStyle::SP_FileIcon), "Source file");
    // Scrolled, so that the form's height does not decide the height of the top row.
    auto* reactionsPage = new QScrollArea;
    reactionsPage->setWidget(m_reactions);
    reactionsPage->setWidgetResizable(true);
    reactionsPage->setFrameShape(QFrame::NoFrame);
    m_tabs->addTab(reactionsPage, style->standardIcon(QStyle::SP_ArrowRight), "Reactions");
    m_tabs->setCurrentIndex(TAB_SPECIES);
    m_tabs->tabBar()->installEventFilter(this);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CChildFrame::MRVM_VIEW_TAB_CHANGED);
    connect(m_speciesList, &CSpecieListView::DoubleClicked, this,
            &CChildFrame::ToggleMaximizedTabs);
    // The list's request is passed on as this window's own signal, and that signal feeds the
    // reaction form. Emitting the window's signal therefore has the same effect as asking from the
    // list. Side 0 arrives in AddSpecies as true, any other side as false.
    connect(m_speciesList, &CSpecieListView::MRVM_ADD_SPECIE_TO_REAC, this,
            &CChildFrame::MRVM_ADD_SPECIE_TO_REAC);
    connect(
        this, &CChildFrame::MRVM_ADD_SPECIE_TO_REAC, m_reactions,
        [this](int side, const SpeciesEntry* entry) { m_reactions->AddSpecies(entry, side == 0); });
    connect(m_reactions, &CReactionView::MRVM_UPDATE_GRAPHIC_WINDOW, this,
            &CChildFrame::MRVM_UPDATE_GRAPHIC_WINDOW);

    // Dragging one row's bar moves the other row's too: the two rows share their columns.
    connect(m_top, &QSplitter::splitterMoved, this, [this] {
        // The flag keeps the copy from bouncing back should the other row report a move in turn.
        if (!m_syncing) {
            m_syncing = true;
            m_bottom->setSizes(m_top->sizes());
            m_syncing = false;
        }
        AnnouncePlotColumn();
    });
    connect(m_bottom, &QSplitter::splitterMoved, this, [this] {
        if (!m_syncing) {
            m_syncing = true;
            m_top->setSizes(m_bottom->sizes());
            m_syncing = false;
        }
        AnnouncePlotColumn();
    });
    connect(m_rows, &QSplitter::splitterMoved, this, &CChildFrame::AnnouncePlotColumn);

    connect(m_document, &CMorvaneDoc::LoadFinished, this, &CChildFrame::OnLoadFinished);

    // A change of the selection, however many species it concerns, refreshes the panes once.
    connect(m_document, &CMorvaneDoc::Update, this, &CChildFrame::StatusChanged);
    connect(&m_document->GetSelection(), &CSpeciesSelection::Changed, this,
            &CChildFrame::StatusChanged);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CChildFrame::StatusChanged);
    connect(m_source, &CSourceView::CaretMoved, this, &CChildFrame::StatusChanged);
    connect(m_speciesList->model(), &QAbstractItemModel::modelReset, this,
            &CChildFrame::StatusChanged);
    connect(m_speciesList, &CSpecieListView::FilterChanged, this, &CChildFrame::StatusChanged);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::OnLoadFinished() {
    // The log comes forward when the document says it should be seen.
    if (m_document->GetShowLog()) m_tabs->setCurrentIndex(TAB_LOG);
    // A tab switch already emits this through currentChanged; the explicit emit covers a load that
    // leaves the tab as it was.
    emit StatusChanged();
}

// The first pane gets half, but at least 100, and the second gets what is left, never below 0. A
// height of 700 gives 350 and 350, 150 gives 100 and 50, and 80 gives 100 and 0. The splitter then
// fits these sizes to the space it has.
void CChildFrame::SetHalfAndHalf() {
    const int height = std::max(100, this->height() / 2);
    const int width = std::max(100, this->width() / 2);
    m_rows->setSizes({height, std::max(0, this->height() - height)});
    m_top->setSizes({width, std::max(0, this->width() - width)});
    m_bottom->setSizes(m_top->sizes());
}

// Any resize discards a split the user has dragged. Clearing m_maximized makes the next
// ToggleMaximizedTabs save fresh sizes instead of restoring ones measured for another window size.
void CChildFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Half and half again: no pane is maximized any more.
    m_maximized = false;
    for (CGraphView* plot :
         {static_cast<CGraphView*>(m_entropy), static_cast<CGraphView*>(m_enthalpy),
          static_cast<CGraphView*>(m_heatCapacity)})
        plot->ForgetMaximized();
    SetHalfAndHalf();
    // The splitters place their panes on the next layout pass.
    QTimer::singleShot(0, this, &CChildFrame::AnnouncePlotColumn);
}

// Null unless the plot itself holds this window's focus; a focused widget in the tabs does not
// count.
CGraphView* CChildFrame::ActivePlot() const {
    return qobject_cast<CGraphView*>(focusWidget());
}

// Spans from the top left of the enthalpy plot to the bottom right of the entropy plot, in screen
// coordinates. QRect counts its bottom right corner as inside, hence the -1: plots at (900, 100)
// and (900, 500), the lower one 400 by 300, end at (1299, 799) and give a rectangle 400 wide and
// 700 high.
QRect CChildFrame::PlotColumnRect() const {
    const QWidget* top = m_enthalpy;
    const QWidget* bottom = m_entropy;
    return QRect(top->mapToGlobal(QPoint(0, 0)),
                 bottom->mapToGlobal(QPoint(bottom->width() - 1, bottom->height() - 1)));
}

void CChildFrame::AnnouncePlotColumn() {
    emit MRVM_MOVE_GRAPHIC_WINDOW(PlotColumnRect());
}

// Maximizing asks for all but one pixel, so a height of 601 becomes 600 and 1. A size of 0 could
// collapse the other pane, while 1 keeps it open, enlarged to its minimum size if need be. Only
// m_top's columns are saved, since both rows share them.
void CChildFrame::ToggleMaximizedTabs() {
    if (!m_maximized) {
        m_savedRows = m_rows->sizes();
        m_savedColumns = m_top->sizes();
        m_rows->setSizes({std::max(0, m_rows->height() - 1), 1});
        m_top->setSizes({std::max(0, m_top->width() - 1), 1});
    } else {
        m_rows->setSizes(m_savedRows);
        m_top->setSizes(m_savedColumns);
    }
    // Read back from m_top rather than reused from above, so the lower row follows the widths the
    // splitter really granted.
    m_bottom->setSizes(m_top->sizes());
    m_maximized = !m_maximized;
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabs->tabBar() && event->type() == QEvent::MouseButtonDblClick) {
        ToggleMaximizedTabs();
        // Consumes the double click, so the tab bar does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Closing goes out while the window is still whole, and its receivers cannot veto the close: the
// event is accepted in any case.
void CChildFrame::closeEvent(QCloseEvent* event) {
    emit Closing(this);
    event->accept();
}

void CChildFrame::Find(const QString& text) {
    m_speciesList->Find(text);
    m_source->Find(text);
}

QString CChildFrame::TemperatureText() const {
    return QString("Current temperature : %1 K")
        .arg(QString::fromStdString(FormatGeneral(m_document->GetCurrentTemperature())));
}

QString CChildFrame::SpeciesPaneText() const {
    // The load thread is still filling the database: its counts mean nothing yet.
    if (m_document->IsLoading())
        return QString("Loading %1...").arg(QString::fromStdString(m_document->GetTitle()));
    // This works because the list is itself the tab page. The reaction form sits inside a scroll
    // area, so the same comparison with m_reactions would never hold.
    return m_tabs->currentWidget() == m_speciesList ? m_speciesList->StatusText() : QString();
}

QString CChildFrame::CaretPaneText() const {
    return m_tabs->currentWidget() == m_source ? m_source->CaretText() : QString();
}
