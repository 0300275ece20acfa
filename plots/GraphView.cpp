/*
 * Plots a value against temperature for the species selected in the document and keeps the chart
 * in step with the selection. Selection signals drop curves where needed and end in Settle, which
 * draws newly selected species up to a limit, fits the axis formats, updates the note and turns
 * redraw back on; document hints go through OnUpdate instead. In the other direction, left clicks
 * and marker keys lead to TakeMarker, which hands the marker's temperature to the document.
 * m_plotted records the group and profile keys the chart holds for a species, so the two must
 * change together. A derived class calls InitialUpdate from its own constructor.
 */
#include "plots/GraphView.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "app/MorvaneDoc.h"
#include "curvex/IGrapher.h"
#include "engine/SpeciesEntry.h"
#include "plots/CurvexLibrary.h"
#include "plots/PictureSaver.h"
#include "plots/PlotScale.h"
#include "species/Specie.h"

namespace {

constexpr std::uint32_t kBlack = 0;
const char kDash[] = "7 5";

// The keys after which eventFilter reads the marker back from the chart.
bool IsMarkerKey(int key) {
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
           key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

CGraphView::CGraphView(CMorvaneDoc& document, const QString& defaultFileName,
                       const QString& settingsName, QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_chart(*this),
      m_defaultFileName(defaultFileName),
      m_settingsName(settingsName) {
    setFocusPolicy(Qt::StrongFocus);
    // A minimum this small lets a splitter shrink the view almost to nothing.
    setMinimumSize(1, 1);
    // Installed after the chart's own hook, so this filter sees keys before the chart does; the
    // marker is read once the chart has moved it.
    installEventFilter(this);
    m_note = new QLabel(this);
    m_note->setObjectName("plotNote");
    m_note->setAutoFillBackground(true);
    m_note->setStyleSheet("QLabel { background: #fff8dc; color: #202020; padding: 1px 4px; }");
    m_note->hide();
    connect(&m_document, &CMorvaneDoc::Update, this, &CGraphView::OnUpdate);
    const CSpeciesSelection& selection = m_document.GetSelection();
    connect(&selection, &CSpeciesSelection::Added, this, &CGraphView::Settle);
    connect(&selection, &CSpeciesSelection::Removed, this,
            [this](int, const std::vector<const SpeciesEntry*>& entries) {
                Remove(entries);
                Settle();
            });
    connect(&selection, &CSpeciesSelection::Replaced, this, &CGraphView::FollowReplaced);
    connect(&selection, &CSpeciesSelection::Cleared, this, [this] {
        RemoveAll();
        Settle();
    });
}

CGraphView::~CGraphView() = default;

void CGraphView::InitialUpdate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1920;
    // Room for one point per column of the screen, so that sampling the curves seldom has to
    // reallocate; a curve with more points still fits, as the vectors grow.
    m_temperatures.reserve(width);
    m_values.reserve(width);
    if (!m_chart) return;
    // The stored properties come first, so that the settings this view insists on win over those
    // in the file.
    m_chart.LoadProperties("Settings/" + m_settingsName, m_defaultFileName);
    ApplyOwnSettings();
    m_chart->SetRedraw(0);
    FitAxes();
    m_chart->SetRedraw(1);
    // The plot of the same kind in another window had its properties changed.
    m_chart.onPropertiesLoaded = [this] {
        ApplyOwnSettings();
        Settle();
    };
    // Another window on the document draws the species selected so far.
    if (!m_document.IsLoading() && !m_document.GetSelection().empty()) Settle();
    update();
}

void CGraphView::ApplyOwnSettings() {
    m_chart->EnableItem(GI_BORDER, 0);
    m_chart->EnableItem(GI_YLABEL, 0);
    m_chart->SetSelectionMode(m_document.GetSelectionMode(), nullptr);
    ApplySettings(*m_chart);
}

CGraphView::CurveMap CGraphView::Curves() const {
    CurveMap curves;
    for (const auto& [identifier, plotted] : m_plotted)
        for (const Curve& curve : plotted.curves) curves.emplace(identifier, curve);
    return curves;
}

const std::vector<CGraphView::Curve>& CGraphView::CurvesOf(const CSpecie* identifier) const {
    // A static empty vector gives the returned reference something to refer to when the species is
    // not drawn. For a drawn species the reference points into m_plotted and ends with its
    // element, so it must not be kept across Remove or RemoveAll.
    static const std::vector<Curve> none;
    const auto it = m_plotted.find(identifier);
    return it == m_plotted.end() ? none : it->second.curves;
}

void CGraphView::OnUpdate(const PlotHint& hint) {
    if (!m_chart) return;
    switch (hint.code) {
        case HINT_CONTENTS_CLEARED:
            RemoveAll();
            PlaceNote();
            update();
            break;
        case HINT_TEMPERATURE:
            PlaceMarker(hint);
            break;
        case HINT_FLASH:
            Flash(hint.identifier);
            break;
        case HINT_SELECTION_MODE:
            m_chart->SetSelectionMode(hint.selectionMode, nullptr);
            break;
        case HINT_SPECIE_COLOR:
            SetColour(hint.identifier, hint.colour);
            break;
        default:
            break;
    }
}

// Every caller must run Settle next, because redraw stays off until then.
void CGraphView::Remove(const std::vector<const SpeciesEntry*>& entries) {
    if (!m_chart) return;
    // Drawn once, by Settle, from what is left.
    m_chart->SetRedraw(0);
    for (const SpeciesEntry* entry : entries) {
        const auto it = m_plotted.find(entry->identifier);
        // Species selected beyond the limit were not drawn, so an entry without an element here is
        // normal.
        if (it == m_plotted.end()) continue;
        // Forgets the blinking group before it is deleted, so that a later Flash with null does
        // not try to stop a group that is gone.
        if (it->second.group == m_flashing) m_flashing = 0;
        m_chart->DeleteGroup(it->second.group);
        for (const Curve& curve : it->second.curves) m_chart->DeleteProfile(curve.key);
        // Erased last, since the lines above still read the group and the curve keys through the
        // iterator.
        m_plotted.erase(it);
    }
}

void CGraphView::RemoveAll() {
    if (!m_chart) return;
    // The groups too: the chart keeps them until told, and a group left behind would be
    // stopped in place of the one blinking.
    for (const auto& [identifier, plotted] : m_plotted) m_chart->DeleteGroup(plotted.group);
    m_plotted.clear();
    m_flashing = 0;
    // Key 0 stands for all profiles at once, so the keys stored per species are not needed.
    m_chart->DeleteProfile(0);
}

void CGraphView::FollowReplaced() {
    if (!m_chart) return;
    const CSpeciesSelection& selection = m_document.GetSelection();
    // Collected first and removed afterwards, because Remove erases from m_plotted and would break
    // the loop over it. The stored entry pointers must still be valid at this point: Remove reads
    // the identifier through them. Species that stay selected keep their curves.
    std::vector<const SpeciesEntry*> gone;
    for (const auto& [identifier, plotted] : m_plotted)
        if (!selection.Contains(identifier)) gone.push_back(plotted.entry);
    Remove(gone);
    Settle();
}

void CGraphView::Settle() {
    if (!m_chart) return;
    // At least 1, so a setting of zero or less still draws one species.
    m_maxSpecies = std::max(1, CMorvaneDoc::Settings().maxPlotSpecies);
    // The species drawn are the first selected ones, so the ones to draw come right after them.
    std::vector<const SpeciesEntry*> incoming;
    if (!m_document.IsLoading()) {
        for (const SpeciesEntry* entry : m_document.GetSelection()) {
            // Counts the species already drawn as well as those about to be: with a limit of 10
            // and 7 drawn, 3 more are taken.
            if (static_cast<int>(m_plotted.size() + incoming.size()) >= m_maxSpecies) break;
            if (!m_plotted.count(entry->identifier)) incoming.push_back(entry);
        }
    }
    // The chart would repaint at once on every change, and a hint may come while the document
    // is half emptied: it is drawn once, later, from what this view then holds.
    m_chart->SetRedraw(0);
    // The order matters: FitAxes reads the axis ranges that the new curves have changed, and
    // PlaceNote compares the selection with what m_plotted then holds.
    if (!incoming.empty()) AddCurves(incoming);
    FitAxes();
    PlaceNote();
    m_chart->SetRedraw(1);
    update();
}

void CGraphView::AddCurves(const std::vector<const SpeciesEntry*>& entries) {
    // About one point per pixel column of the main window.
    const int pixels = std::max(2, window()->width());
    // The pointer refers to an element of m_plotted, so that container has to keep its elements in
    // place while further species are inserted in the loop below.
    struct Added {
        Plotted* plotted;
        int count;
    };
    std::vector<Added> added;
    added.reserve(entries.size());
    for (const SpeciesEntry* entry : entries) {
        const CSpecie& species = *entry->species;
        double tmin = 0, tmax = 0;
        species.GetTemperatureRange(tmin, tmax);
        // At least a kelvin apart, so that a species with an empty range still ends.
        const double step = std::max(1.0, std::ceil((tmax - tmin) / (pixels - 1)));
        // Settle passes only species that are not in m_plotted yet, so this makes a new element.
        // Passing a drawn species would overwrite its group key and add a second set of curves to
        // it.
        Plotted& plotted = m_plotted[entry->identifier];
        plotted.entry = entry;
        m_chart->CreateGroup(&plotted.group);
        m_temperatures.clear();
        m_values.clear();
        // The step is a whole number of kelvins. A range of 200 to 6000 K in a window 1201 pixels
        // wide gives ceil(5800 / 1200) = 5 K and so 1161 points. With equal ends there is one
        // point, and with tmax below tmin none, which is why the count is checked before SetData.
        for (double t = tmin; t <= tmax; t += step) {
            m_temperatures.push_back(t);
            m_values.push_back(Value(species, t));
        }
        const int count = static_cast<int>(m_temperatures.size());
        std::int32_t main = 0;
        m_chart->AddProfile(species.GetName().c_str(), entry->colour, &main);
        m_chart->AddProfileToGroup(main, plotted.group);
        if (count > 0) m_chart->SetData(main, m_temperatures.data(), m_values.data(), count);
        // Has to be the first curve of the species: AddExtrapolations takes the colour from the
        // front one.
        plotted.curves.push_back(Curve{main, SEGMENT_WITHIN});
        added.push_back({&plotted, count});
    }
    // One look at the X range for the whole batch: the continuations of every species added
    // together reach its ends.
    double xmin = 0, xmax = 0;
    // Written as a negated comparison so that a range that is not a number is turned away as well.
    // AddExtrapolations divides by xmax - xmin, which must therefore be positive.
    if (m_chart->GetAxisRange(GI_XRANGE, &xmin, &xmax) != S_OK || !(xmax > xmin)) return;
    for (const Added& a : added) AddExtrapolations(*a.plotted, a.count, xmin, xmax);
}

void CGraphView::AddExtrapolations(Plotted& plotted, int count, double xmin, double xmax) {
    const CSpecie& species = *plotted.entry->species;
    double tmin = 0, tmax = 0;
    species.GetTemperatureRange(tmin, tmax);
    // The entry's colour is only the starting value; the colour the chart reports for the main
    // curve replaces it, so that the continuations match what is drawn.
    std::uint32_t colour = plotted.entry->colour;
    m_chart->GetProfileColor(plotted.curves.front().key, &colour);
    if (tmin > xmin) {
        // Gives the continuation points in proportion to its share of the axis: on an axis from 0
        // to 6000 K, a curve of 1000 points starting at 300 K gets 300 * 1000 / 6000 = 50. Fewer
        // than 2 are not drawn, as the step divides by the count less one.
        const int below = static_cast<int>(std::abs(xmin - tmin) * count / (xmax - xmin));
        if (below > 1) {
            // On an axis that begins at 0 the continuation starts at 50 K instead. With tmin at
            // 300 K and 50 points the step is 250 / 49, about 5.1 K, and the last point falls on
            // tmin, where the range begins.
            const double start = xmin == 0 ? 50.0 : xmin;
            AddSegment(plotted, start, (tmin - start) / (below - 1), below, colour, SEGMENT_BELOW);
        }
    }
    if (tmax < xmax) {
        // The same share above the range: with tmax at 5000 K, an axis from 0 to 6000 K and 600
        // points, 1000 * 600 / 6000 = 100 points run from tmax to the end of the axis.
        const int above = static_cast<int>(std::abs(xmax - tmax) * count / (xmax - xmin));
        if (above > 1)
            AddSegment(plotted, tmax, (xmax - tmax) / (above - 1), above, colour, SEGMENT_ABOVE);
    }
}

void CGraphView::FitAxes() {
    // Number formats from the spans, so that neighbouring labels differ.
    for (const bool vertical : {false, true}) {
        std::int32_t mode = GRAPHER_LINEAR;
        m_chart->GetAxisMode(vertical ? GRAPHER_AXIS_Y : GRAPHER_AXIS_X, &mode);
        // A logarithmic axis keeps the format it has, since equal parts of a span say nothing
        // about its labels.
        if (mode == GRAPHER_LOGARITHMIC) continue;
        std::int32_t autoscale = 1;
        m_chart->IsEnabledItem(vertical ? GI_YAUTOSCALE : GI_XAUTOSCALE, &autoscale);
        CPlotScale::Range range;
        m_chart->GetAxisRange(vertical ? GI_YRANGE : GI_XRANGE, &range.minimum, &range.maximum);
        // An autoscaled axis of an empty chart spans 0 to 1 at its next paint; until then the
        // chart still reports the range it was last drawn or saved with.
        if (autoscale && m_plotted.empty()) range = {0, 1};
        // The labels will stand on the range the autoscale draws, so the reported one is rounded
        // the library's way before a format is chosen for it.
        if (autoscale && !m_plotted.empty())
            CCurvexLibrary::RoundRange(range.minimum, range.maximum);
        int major = 4, minor = 1;
        m_chart->GetValue(vertical ? GI_YMAJORTICKS : GI_XMAJORTICKS, &major);
        m_chart->GetValue(vertical ? GI_YMINORTICKS : GI_XMINORTICKS, &minor);
        // Ticks divide a span into one part more than their number: 4 major and 1 minor give 5 * 2
        // = 10 parts. Negative counts are taken as 0, so there is at least one part.
        const int parts = (std::max(0, major) + 1) * (std::max(0, minor) + 1);
        const std::string format = CPlotScale::FormatForSpan(range.minimum, range.maximum, parts);
        m_chart->SetString(vertical ? GI_YFORMAT : GI_XFORMAT, format.c_str());
    }
}

QString CGraphView::NoteText() const {
    // Asks isHidden and not isVisible, because a note that was shown counts as shown even while
    // the window around it is not on screen.
    return m_note && !m_note->isHidden() ? m_note->text() : QString();
}

void CGraphView::PlaceNote() {
    if (!m_note) return;
    // While the document loads, the selection counts as empty, which hides the note.
    const std::size_t selected = m_document.IsLoading() ? 0 : m_document.GetSelection().size();
    if (selected <= m_plotted.size()) {
        m_note->hide();
        return;
    }
    // A fixed locale gives the same digit grouping on every system, as in "10 of 1,234 selected
    // species shown".
    const QLocale english(QLocale::English);
    m_note->setText(QString("%1 of %2 selected species shown")
                        .arg(english.toString(static_cast<qulonglong>(m_plotted.size())),
                             english.toString(static_cast<qulonglong>(selected))));
    m_note->adjustSize();
    // Bottom left, beside the axis title: the corner the chart leaves empty.
    m_note->move(2, std::max(0, height() - m_note->height() - 2));
    m_note->show();
    m_note->raise();
}

void CGraphView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The note is placed by the height of the view, so it has to move along when that changes.
    if (m_note && !m_note->isHidden()) PlaceNote();
}

void CGraphView::AddSegment(Plotted& plotted, double from, double step, int count,
                            std::uint32_t colour, int segment) {
    const CSpecie& species = *plotted.entry->species;
    // These buffers are shared with AddCurves and overwritten for every curve, so nothing may rely
    // on their earlier contents. The count is at least 2, as both callers check.
    m_temperatures.resize(count);
    m_values.resize(count);
    for (int i = 0; i < count; ++i) {
        m_temperatures[i] = from + i * step;
        m_values[i] = Value(species, m_temperatures[i]);
    }
    std::int32_t key = 0;
    m_chart->AddProfile("", kBlack, &key);
    m_chart->AddProfileToGroup(key, plotted.group);
    // Far from its range a species' values may grow without bound: they leave the plot instead
    // of flattening the curves drawn within the ranges.
    m_chart->SetProfileScaling(key, GRAPHER_AXIS_X);
    m_chart->SetData(key, m_temperatures.data(), m_values.data(), count);
    // Replaces the black given to AddProfile by the species' colour and makes the line dashed,
    // which sets it apart from the curve within the range.
    m_chart->SetProfileTemplate(key, 1, colour, LT_CUSTOM, kDash);
    plotted.curves.push_back(Curve{key, segment});
}

void CGraphView::PlaceMarker(const PlotHint& hint) {
    const CSpecie* species = hint.entry ? hint.entry->species.get() : hint.identifier;
    int segment = SEGMENT_WITHIN;
    if (species) {
        double tmin = 0, tmax = 0;
        species->GetTemperatureRange(tmin, tmax);
        // Both ends belong to the range: for 300 to 5000 K, 300 and 5000 are within, 299 is below
        // and 5001 above.
        segment = hint.temperature < tmin    ? SEGMENT_BELOW
                  : hint.temperature <= tmax ? SEGMENT_WITHIN
                                             : SEGMENT_ABOVE;
    }
    // Stays 0 when the species is not drawn or has no curve on that side of its range; the marker
    // is still moved to the temperature.
    std::int32_t key = 0;
    for (const Curve& curve : CurvesOf(hint.identifier))
        if (curve.segment == segment) key = curve.key;
    double ymin = 0, ymax = 0;
    m_chart->GetAxisRange(GI_YRANGE, &ymin, &ymax);
    m_chart->SetMarkerPos(key, hint.temperature, (ymax - ymin) * 0.5);
}

void CGraphView::Flash(const CSpecie* identifier) {
    // A null identifier means stop. When this view has no blinking group on record, the stop is
    // still sent, to the first plotted group.
    if (!identifier) {
        if (m_flashing != 0)
            m_chart->StopFlashGroup(m_flashing);
        else if (!m_plotted.empty())
            m_chart->StopFlashGroup(m_plotted.begin()->second.group);
        m_flashing = 0;
        return;
    }
    const auto it = m_plotted.find(identifier);
    // A species that is not drawn changes nothing: a group already blinking goes on, and
    // m_flashing still names it.
    if (it == m_plotted.end()) return;
    m_chart->StartFlashGroup(it->second.group);
    m_flashing = it->second.group;
}

void CGraphView::SetColour(const CSpecie* identifier, std::uint32_t colour) {
    // Recolours the dashed continuations together with the main curve; a species that is not drawn
    // has an empty list.
    for (const Curve& curve : CurvesOf(identifier)) m_chart->SetProfileColor(curve.key, colour);
}

void CGraphView::TakeMarker(bool fromKey) {
    if (!m_chart || m_plotted.empty()) return;
    std::int32_t key = 0;
    m_chart->GetSelectedProfile(&key);
    // Stays null when no profile is selected or the selected one belongs to no plotted species;
    // the temperature is passed on all the same.
    const CSpecie* identifier = nullptr;
    for (const auto& [species, plotted] : m_plotted)
        for (const Curve& curve : plotted.curves)
            if (key != 0 && curve.key == key) identifier = species;
    // For a key, a marker at 0 or no marker at all becomes 298.15 K. A click passes the position
    // on as it is, even 0, and does nothing when the chart has no marker.
    double x = 0, y = 0;
    if (m_chart->GetMarkerPos(&x, &y) == S_OK)
        m_document.SetCurrentTemperature(fromKey && x == 0 ? 298.15 : x, identifier, true);
    else if (fromKey)
        m_document.SetCurrentTemperature(298.15, identifier, true);
}

void CGraphView::paintEvent(QPaintEvent*) {
    // With a chart, its hook paints and this is never reached.
    QPainter painter(this);
    CCurvexLibrary::PaintMissing(*this, painter);
}

void CGraphView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Event filters run before this handler, so the chart's hook has had the press already and
        // the marker can be read without the delay the keys need.
        TakeMarker(false);
    } else if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        ShowMenu(event->globalPosition().toPoint());
    }
}

void CGraphView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ToggleMaximized();
}

bool CGraphView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress &&
        IsMarkerKey(static_cast<QKeyEvent*>(event)->key())) {
        int mode = SM_FLASH;
        // The timer fires once control is back in the event loop, after the chart has handled the
        // key and moved the marker. With this view as its context, the call is dropped if the view
        // is destroyed first.
        if (m_chart && m_chart->GetSelectionMode(&mode) == S_OK && mode == SM_VERTICAL)
            QTimer::singleShot(0, this, [this] { TakeMarker(true); });
    }
    // The base returns false, so the key travels on to the chart.
    return QWidget::eventFilter(watched, event);
}

void CGraphView::RunProperties() {
    if (!m_chart) return;
    m_chart.RunPropertiesDialog();
    // The dialog may have changed the axis modes, autoscaling or tick counts, from which FitAxes
    // derives the number formats.
    Settle();
}

QString CGraphView::MaximizeText() const {
    return m_maximized ? QStringLiteral("Restore view") : QStringLiteral("Maximize view");
}

void CGraphView::ShowMenu(const QPoint& globalPos) {
    QMenu menu(this);
    QAction* properties = menu.addAction("Properties...");
    properties->setStatusTip("Change graphic properties.");
    QAction* copy = menu.addAction("Copy to clipboard");
    QAction* maximize = menu.addAction(MaximizeText());
    QAction* picture = menu.addAction("Save picture as...");
    picture->setStatusTip("Save the plot as a PNG, SVG or PDF picture.");
    properties->setEnabled(m_chart.get() != nullptr);
    // A disabled entry cannot be chosen, which is what keeps the PushClipboard call below from
    // running without a chart.
    copy->setEnabled(m_chart.get() != nullptr);
    picture->setEnabled(m_chart.get() != nullptr && m_dialogs != nullptr);
    // Returns null when the menu is dismissed, which matches none of the actions.
    QAction* chosen = menu.exec(globalPos);
    if (chosen == properties)
        RunProperties();
    else if (chosen == copy)
        m_chart->PushClipboard();
    else if (chosen == maximize)
        ToggleMaximized();
    else if (chosen == picture)
        SavePicture();
}

void CGraphView::SavePicture() {
    if (!m_chart || !m_dialogs) return;
    CPictureSaver::SaveAs(*m_chart, *this, *m_dialogs,
                          QString::fromStdString(m_document.GetFolder()));
}

void CGraphView::ToggleMaximized() {
    // Works only for a view placed directly in a splitter; a second splitter around that one is
    // optional and gives the rows.
    auto* columns = qobject_cast<QSplitter*>(parentWidget());
    if (!columns) return;
    auto* rows = qobject_cast<QSplitter*>(columns->parentWidget());
    QWidget* row = columns;
    if (!m_maximized) {
        m_savedColumns = columns->sizes();
        if (rows) m_savedRows = rows->sizes();
        // The other columns get 0 and this one nearly the full width: in the middle of three
        // columns 900 pixels wide the sizes are 0, 899, 0. The rows are treated alike.
        QList<int> sizes(columns->count(), 0);
        sizes[columns->indexOf(this)] = std::max(1, columns->width() - 1);
        columns->setSizes(sizes);
        if (rows) {
            QList<int> heights(rows->count(), 0);
            heights[rows->indexOf(row)] = std::max(1, rows->height() - 1);
            rows->setSizes(heights);
        }
    } else {
        columns->setSizes(m_savedColumns);
        // The saved rows are empty when there was no outer splitter at the time of maximizing, and
        // then there is nothing to restore.
        if (rows && !m_savedRows.isEmpty()) rows->setSizes(m_savedRows);
    }
    m_maximized = !m_maximized;
}
