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
    connect(&m_document, &CMorvaneDoc::SelectionBatchEnded, this, &CGraphView::Settle);
}

CGraphView::~CGraphView() = default;

void CGraphView::InitialUpdate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1920;
    m_temperatures.reserve(width);
    m_values.reserve(width);
    if (!m_chart) return;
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
    if (!m_document.IsLoading() && !m_document.GetSelection().empty()) {
        for (const auto& [identifier, entry] : m_document.GetSelection()) {
            m_waitingOrder[identifier] = m_nextOrder;
            m_waiting[m_nextOrder++] = entry;
        }
        Settle();
    }
    update();
}

void CGraphView::ApplyOwnSettings() {
    m_chart->EnableItem(GI_BORDER, 0);
    m_chart->EnableItem(GI_YLABEL, 0);
    m_chart->SetSelectionMode(m_document.GetSelectionMode(), nullptr);
    ApplySettings(*m_chart);
}

void CGraphView::OnUpdate(const PlotHint& hint) {
    if (!m_chart) return;
    switch (hint.code) {
        case HINT_CONTENTS_CLEARED:
            m_curves.clear();
            m_drawn.clear();
            m_waiting.clear();
            m_waitingOrder.clear();
            m_chart->DeleteProfile(0);
            PlaceNote();
            update();
            break;
        case HINT_SPECIE_SELECTED:
            if (!hint.entry || m_drawn.count(hint.entry->identifier) ||
                m_waitingOrder.count(hint.entry->identifier))
                break;
            m_waitingOrder[hint.entry->identifier] = m_nextOrder;
            m_waiting[m_nextOrder++] = hint.entry;
            if (!m_document.InSelectionBatch()) Settle();
            break;
        case HINT_SPECIE_DESELECTED:
            if (!hint.entry) break;
            Forget(*hint.entry);
            if (!m_document.InSelectionBatch()) Settle();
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

void CGraphView::Forget(const SpeciesEntry& entry) {
    const auto waiting = m_waitingOrder.find(entry.identifier);
    if (waiting != m_waitingOrder.end()) {
        m_waiting.erase(waiting->second);
        m_waitingOrder.erase(waiting);
        return;
    }
    RemoveCurves(entry);
}

void CGraphView::Settle() {
    if (!m_chart) return;
    m_maxSpecies = std::max(1, CMorvaneDoc::Settings().maxPlotSpecies);
    std::vector<const SpeciesEntry*> incoming;
    while (static_cast<int>(m_drawn.size() + incoming.size()) < m_maxSpecies &&
           !m_waiting.empty()) {
        const SpeciesEntry* entry = m_waiting.begin()->second;
        m_waitingOrder.erase(entry->identifier);
        m_waiting.erase(m_waiting.begin());
        incoming.push_back(entry);
    }
    // The chart would repaint at once on every change, and a hint may come while the document
    // is half emptied: it is drawn once, later, from what this view then holds.
    m_chart->SetRedraw(0);
    if (!incoming.empty()) AddCurves(incoming);
    FitAxes();
    PlaceNote();
    m_chart->SetRedraw(1);
    update();
}

void CGraphView::AddCurves(const std::vector<const SpeciesEntry*>& entries) {
    // About one point per pixel column of the main window.
    const int pixels = std::max(2, window()->width());
    struct Added {
        const SpeciesEntry* entry;
        std::int32_t main;
        std::int32_t group;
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
        std::int32_t group = 0;
        m_chart->CreateGroup(&group);
        m_groups[entry->identifier] = group;
        m_temperatures.clear();
        m_values.clear();
        for (double t = tmin; t <= tmax; t += step) {
            m_temperatures.push_back(t);
            m_values.push_back(Value(species, t));
        }
        const int count = static_cast<int>(m_temperatures.size());
        std::int32_t main = 0;
        m_chart->AddProfile(species.GetName().c_str(), entry->colour, &main);
        m_chart->AddProfileToGroup(main, group);
        if (count > 0) m_chart->SetData(main, m_temperatures.data(), m_values.data(), count);
        m_curves.emplace(entry->identifier, Curve{main, SEGMENT_WITHIN});
        m_drawn.insert(entry->identifier);
        added.push_back({entry, main, group, count});
    }
    // One look at the X range for the whole batch: the continuations of every species added
    // together reach its ends.
    double xmin = 0, xmax = 0;
    if (m_chart->GetAxisRange(GI_XRANGE, &xmin, &xmax) != S_OK || !(xmax > xmin)) return;
    for (const Added& a : added) AddExtrapolations(*a.entry, a.main, a.count, a.group, xmin, xmax);
}

void CGraphView::AddExtrapolations(const SpeciesEntry& entry, std::int32_t main, int count,
                                   std::int32_t group, double xmin, double xmax) {
    const CSpecie& species = *entry.species;
    double tmin = 0, tmax = 0;
    species.GetTemperatureRange(tmin, tmax);
    std::uint32_t colour = entry.colour;
    m_chart->GetProfileColor(main, &colour);
    if (tmin > xmin) {
        const int below = static_cast<int>(std::abs(xmin - tmin) * count / (xmax - xmin));
        if (below > 1) {
            const double start = xmin == 0 ? 50.0 : xmin;
            AddSegment(species, entry.identifier, start, (tmin - start) / (below - 1), below,
                       colour, SEGMENT_BELOW, group);
        }
    }
    if (tmax < xmax) {
        const int above = static_cast<int>(std::abs(xmax - tmax) * count / (xmax - xmin));
        if (above > 1)
            AddSegment(species, entry.identifier, tmax, (xmax - tmax) / (above - 1), above, colour,
                       SEGMENT_ABOVE, group);
    }
}

void CGraphView::FitAxes() {
    // Number formats from the spans, so that neighbouring labels differ.
    for (const bool vertical : {false, true}) {
        std::int32_t mode = GRAPHER_LINEAR;
        m_chart->GetAxisMode(vertical ? GRAPHER_AXIS_Y : GRAPHER_AXIS_X, &mode);
        if (mode == GRAPHER_LOGARITHMIC) continue;
        std::int32_t autoscale = 1;
        m_chart->IsEnabledItem(vertical ? GI_YAUTOSCALE : GI_XAUTOSCALE, &autoscale);
        CPlotScale::Range range;
        m_chart->GetAxisRange(vertical ? GI_YRANGE : GI_XRANGE, &range.minimum, &range.maximum);
        // An autoscaled axis of an empty chart spans 0 to 1 at its next paint; until then the
        // chart still reports the range it was last drawn or saved with.
        if (autoscale && m_curves.empty()) range = {0, 1};
        if (autoscale && !m_curves.empty())
            CCurvexLibrary::RoundRange(range.minimum, range.maximum);
        int major = 4, minor = 1;
        m_chart->GetValue(vertical ? GI_YMAJORTICKS : GI_XMAJORTICKS, &major);
        m_chart->GetValue(vertical ? GI_YMINORTICKS : GI_XMINORTICKS, &minor);
        const int parts = (std::max(0, major) + 1) * (std::max(0, minor) + 1);
        const std::string format = CPlotScale::FormatForSpan(range.minimum, range.maximum, parts);
        m_chart->SetString(vertical ? GI_YFORMAT : GI_XFORMAT, format.c_str());
    }
}

QString CGraphView::NoteText() const {
    return m_note && !m_note->isHidden() ? m_note->text() : QString();
}

void CGraphView::PlaceNote() {
    if (!m_note) return;
    const std::size_t selected = m_drawn.size() + m_waiting.size();
    if (m_waiting.empty()) {
        m_note->hide();
        return;
    }
    const QLocale english(QLocale::English);
    m_note->setText(QString("%1 of %2 selected species shown")
                        .arg(english.toString(static_cast<qulonglong>(m_drawn.size())),
                             english.toString(static_cast<qulonglong>(selected))));
    m_note->adjustSize();
    // Bottom left, beside the axis title: the corner the chart leaves empty.
    m_note->move(2, std::max(0, height() - m_note->height() - 2));
    m_note->show();
    m_note->raise();
}

void CGraphView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_note && !m_note->isHidden()) PlaceNote();
}

std::int32_t CGraphView::AddSegment(const CSpecie& species, const CSpecie* identifier, double from,
                                    double step, int count, std::uint32_t colour, int segment,
                                    std::int32_t group) {
    m_temperatures.resize(count);
    m_values.resize(count);
    for (int i = 0; i < count; ++i) {
        m_temperatures[i] = from + i * step;
        m_values[i] = Value(species, m_temperatures[i]);
    }
    std::int32_t key = 0;
    m_chart->AddProfile("", kBlack, &key);
    m_chart->AddProfileToGroup(key, group);
    // Far from its range a species' values may grow without bound: they leave the plot instead
    // of flattening the curves drawn within the ranges.
    m_chart->SetProfileScaling(key, GRAPHER_AXIS_X);
    m_chart->SetData(key, m_temperatures.data(), m_values.data(), count);
    m_chart->SetProfileTemplate(key, 1, colour, LT_CUSTOM, kDash);
    m_curves.emplace(identifier, Curve{key, segment});
    return key;
}

void CGraphView::RemoveCurves(const SpeciesEntry& entry) {
    const auto group = m_groups.find(entry.identifier);
    if (group != m_groups.end()) {
        m_chart->DeleteGroup(group->second);
        m_groups.erase(group);
        if (m_groups.empty()) m_chart->SetRedraw(0);
    }
    const auto [first, last] = m_curves.equal_range(entry.identifier);
    for (auto it = first; it != last; ++it) m_chart->DeleteProfile(it->second.key);
    m_curves.erase(first, last);
    m_drawn.erase(entry.identifier);
    update();
}

void CGraphView::PlaceMarker(const PlotHint& hint) {
    const CSpecie* species = hint.entry ? hint.entry->species.get() : hint.identifier;
    int segment = SEGMENT_WITHIN;
    if (species) {
        double tmin = 0, tmax = 0;
        species->GetTemperatureRange(tmin, tmax);
        segment = hint.temperature < tmin    ? SEGMENT_BELOW
                  : hint.temperature <= tmax ? SEGMENT_WITHIN
                                             : SEGMENT_ABOVE;
    }
    std::int32_t key = 0;
    const auto [first, last] = m_curves.equal_range(hint.identifier);
    for (auto it = first; it != last; ++it)
        if (it->second.segment == segment) key = it->second.key;
    double ymin = 0, ymax = 0;
    m_chart->GetAxisRange(GI_YRANGE, &ymin, &ymax);
    m_chart->SetMarkerPos(key, hint.temperature, (ymax - ymin) * 0.5);
}

void CGraphView::Flash(const CSpecie* identifier) {
    if (!identifier) {
        if (!m_groups.empty()) m_chart->StopFlashGroup(m_groups.begin()->second);
        return;
    }
    const auto group = m_groups.find(identifier);
    if (group != m_groups.end()) m_chart->StartFlashGroup(group->second);
}

void CGraphView::SetColour(const CSpecie* identifier, std::uint32_t colour) {
    const auto [first, last] = m_curves.equal_range(identifier);
    for (auto it = first; it != last; ++it) m_chart->SetProfileColor(it->second.key, colour);
}

void CGraphView::TakeMarker(bool fromKey) {
    if (!m_chart || m_curves.empty()) return;
    std::int32_t key = 0;
    m_chart->GetSelectedProfile(&key);
    const CSpecie* identifier = nullptr;
    for (const auto& [species, curve] : m_curves)
        if (key != 0 && curve.key == key) identifier = species;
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
        if (m_chart && m_chart->GetSelectionMode(&mode) == S_OK && mode == SM_VERTICAL)
            QTimer::singleShot(0, this, [this] { TakeMarker(true); });
    }
    return QWidget::eventFilter(watched, event);
}

void CGraphView::RunProperties() {
    if (!m_chart) return;
    m_chart.RunPropertiesDialog();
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
    copy->setEnabled(m_chart.get() != nullptr);
    picture->setEnabled(m_chart.get() != nullptr && m_dialogs != nullptr);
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
    auto* columns = qobject_cast<QSplitter*>(parentWidget());
    if (!columns) return;
    auto* rows = qobject_cast<QSplitter*>(columns->parentWidget());
    QWidget* row = columns;
    if (!m_maximized) {
        m_savedColumns = columns->sizes();
        if (rows) m_savedRows = rows->sizes();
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
        if (rows && !m_savedRows.isEmpty()) rows->setSizes(m_savedRows);
    }
    m_maximized = !m_maximized;
}
