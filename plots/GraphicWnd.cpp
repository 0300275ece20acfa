/*
 * Shows curves in the chart of a floating tool window and keeps the window's caption in step with
 * the chart's marker. ShowData fills the chart, then ReadMarker asks the chart where the marker
 * landed and UpdateCaption writes that into the title; clicks and marker keys take the same path.
 * m_hasCurve and m_showAllowed together decide visibility: a curve that arrives while showing is
 * not allowed is still loaded, and SetShowAllowed brings it up later. Without a chart the window
 * still shows and hides, but the calls to the chart are skipped.
 */
#include "plots/GraphicWnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <string>

#include "curvex/IGrapher.h"
#include "plots/ChartDataRecord.h"
#include "plots/CurvexLibrary.h"
#include "plots/PictureSaver.h"

namespace {

const char kSettingsValue[] = "Settings/DefGraphPropFile";

bool IsMarkerKey(int key) {
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
           key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

CGraphicWnd::CGraphicWnd(QWidget* owner) : QWidget(owner, Qt::Tool), m_chart(*this) {
    setCursor(Qt::ArrowCursor);
    setGeometry(300, 50, 400, 550);
    installEventFilter(this);
    if (m_chart) {
        m_chart->EnableItem(GI_BORDER, 0);
        m_chart->EnableItem(GI_LEGEND, 0);
        m_chart->EnableItem(GI_TITLE, 1);
        m_chart->SetString(GI_YFORMAT, "%6.3e");
        m_chart->SetSelectionMode(SM_VERTICAL, nullptr);
        // Loaded after the defaults above, so the file's settings win over them. The title is
        // blanked afterwards because it belongs to a curve, and there is none yet.
        m_chart.LoadProperties(kSettingsValue, "DGProp.ini");
        m_chart->SetString(GI_TITLE, "");
        ReadMarker();
    }
    // Taken after ReadMarker, which may already have written axis titles and marker values into
    // the caption; this is the text that returns when the curve goes.
    m_baseTitle = windowTitle();
    hide();
}

CGraphicWnd::~CGraphicWnd() = default;

void CGraphicWnd::ShowData(const ChartDataRecord* record, bool clear) {
    if (!record) {
        m_hasCurve = false;
        // The marker values of a curve that is gone would read as a result.
        setWindowTitle(m_baseTitle);
        if (m_chart) {
            m_chart->SetString(GI_TITLE, "");
            m_chart->DeleteProfile(0);
            update();
        }
        return;
    }
    m_hasCurve = true;
    if (m_showAllowed) show();
    if (!m_chart) return;
    // Unequal lengths are cut to the shorter one: 189 abscissas with 188 values give 188 points.
    const int count = static_cast<int>(std::min(record->x.size(), record->y.size()));
    if (clear) {
        // Redrawing stays off until the new profile is in, so the emptied chart is not painted in
        // between.
        m_chart->SetRedraw(0);
        m_chart->DeleteProfile(0);
    }
    m_chart->SetString(GI_XLABEL, record->xTitle.c_str());
    m_chart->SetString(GI_YLABEL, record->yTitle.c_str());
    m_chart->SetString(GI_TITLE, record->name.c_str());
    m_chart->AddProfile(record->name.c_str(), record->colour, &m_profileKey);
    m_chart->SetRedraw(1);
    if (count > 0) {
        m_chart->SetData(m_profileKey, record->x.data(), record->y.data(), count);
        // The marker needs points to snap to.
        m_chart->SetMarkerPos(m_profileKey, record->markerX, 0.0);
    }
    // The marker was placed with a Y of 0.0; the caption needs the position the chart really took,
    // so it is read back.
    ReadMarker();
    update();
}

void CGraphicWnd::Move(const QRect& screenRect) {
    setGeometry(screenRect);
    update();
}

void CGraphicWnd::MoveBy(const QPoint& offset) {
    if (!offset.isNull()) move(pos() + offset);
}

// Hiding here keeps m_hasCurve, unlike closing, so the same curve comes back once showing is
// allowed again.
void CGraphicWnd::SetShowAllowed(bool allowed) {
    m_showAllowed = allowed;
    if (!allowed && isVisible())
        hide();
    else if (allowed && m_hasCurve && !isVisible())
        show();
}

void CGraphicWnd::ReadMarker() {
    if (m_chart && m_chart->GetMarkerPos(&m_markerX, &m_markerY) == S_OK) UpdateCaption();
}

void CGraphicWnd::UpdateCaption() {
    std::string xTitle, yTitle;
    m_chart->GetString(GI_XLABEL, &xTitle);
    m_chart->GetString(GI_YLABEL, &yTitle);
    if (xTitle.empty()) xTitle = " X ";
    if (yTitle.empty()) yTitle = " Y ";
    // With the titles "T, [K]" and "lg(Kp)" and the marker at 1000 and -3.25 the caption reads "T,
    // [K] : lg(Kp)   1000 : -3.25".
    setWindowTitle(
        QStringLiteral("%1 : %2   %3 : %4")
            .arg(QString::fromLatin1(xTitle.c_str()), QString::fromLatin1(yTitle.c_str()))
            .arg(m_markerX, 0, 'g', 6)
            .arg(m_markerY, 0, 'g', 6));
}

void CGraphicWnd::closeEvent(QCloseEvent* event) {
    // Only hidden: the window waits for the next curve.
    hide();
    // Ignoring the event stops Qt from closing the window itself; clearing m_hasCurve keeps
    // SetShowAllowed from bringing it back empty.
    event->ignore();
    m_hasCurve = false;
    setWindowTitle(m_baseTitle);
    if (m_chart) m_chart->DeleteProfile(0);
}

void CGraphicWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CCurvexLibrary::PaintMissing(*this, painter);
}

void CGraphicWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ReadMarker();
    } else if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        QAction* properties = menu.addAction("Properties...");
        QAction* copy = menu.addAction("Copy to clipboard");
        menu.addAction("Maximize view");
        QAction* picture = menu.addAction("Save picture as...");
        picture->setEnabled(m_chart.get() != nullptr && m_dialogs != nullptr);
        QAction* chosen = menu.exec(event->globalPosition().toPoint());
        if (chosen == copy && m_chart)
            m_chart->PushClipboard();
        else if (chosen == properties)
            m_chart.RunPropertiesDialog();
        else if (chosen == picture)
            SavePicture();
    }
    QWidget::mousePressEvent(event);
}

void CGraphicWnd::SavePicture() {
    if (m_chart && m_dialogs) CPictureSaver::SaveAs(*m_chart, *this, *m_dialogs);
}

bool CGraphicWnd::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before it is delivered, so the marker has not moved yet; the zero
    // timer reads it on a later turn of the event loop. With this window as its context the call
    // is dropped if the window is destroyed first.
    if (watched == this && event->type() == QEvent::KeyPress &&
        IsMarkerKey(static_cast<QKeyEvent*>(event)->key()))
        QTimer::singleShot(0, this, [this] { ReadMarker(); });
    return QWidget::eventFilter(watched, event);
}
