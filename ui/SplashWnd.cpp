/*
 * Shows a single start-up window and paints the latest status text over a bitmap drawn once in the
 * constructor. The static functions share file-level state: the window pointer, the text and two
 * flags. ShowSplashScreen comes first, since it empties the text and withdraws the permission to
 * close; SetStatusText then repaints as work goes on, and AllowClose(true) comes last. After that
 * the timer or the application-wide event filter leads to HideSplashScreen, which deletes the
 * window.
 */
#include "ui/SplashWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

bool g_enabled = false;
bool g_mayClose = false;
QString g_statusText;
// Turns null by itself if the parent deletes the splash.
QPointer<CSplashWnd> g_splash;

}  // namespace

void CSplashWnd::EnableSplashScreen(bool enable) {
    g_enabled = enable;
}

CSplashWnd* CSplashWnd::Current() {
    return g_splash.data();
}

QString CSplashWnd::StatusText() {
    return g_statusText;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!g_enabled || g_splash) return;
    g_mayClose = false;
    g_statusText.clear();
    g_splash = new CSplashWnd(parent);
    g_splash->show();
    g_splash->repaint();
    // Lets the window system map the window before the scan keeps the thread busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CSplashWnd::SetStatusText(const QString& text) {
    g_statusText = text;
    // Repaints the text strip alone, and synchronously, so a message appears even while the caller
    // keeps the event loop from running.
    if (g_splash) g_splash->repaint(g_splash->m_textRect);
}

void CSplashWnd::AllowClose(bool allow) {
    g_mayClose = allow;
}

QPixmap CSplashWnd::MakeBitmap() {
    QPixmap bitmap(420, 240);
    QPainter painter(&bitmap);
    QLinearGradient background(0, 0, 0, bitmap.height());
    background.setColorAt(0, QColor(250, 252, 255));
    background.setColorAt(1, QColor(208, 222, 240));
    painter.fillRect(bitmap.rect(), background);
    const int iconSize = bitmap.height() / 3;
    QIcon(":/morvane.svg").paint(&painter, QRect(24, 40, iconSize, iconSize));
    QFont title("DejaVu Sans");
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(20, 40, 90));
    // The icon is 240 / 3 = 80 wide and spans 24 to 104, so the text starts at 128, 24 pixels
    // further on.
    const int textLeft = iconSize + 48;
    painter.drawText(QRect(textLeft, 40, bitmap.width() - textLeft - 20, 44),
                     Qt::AlignLeft | Qt::AlignVCenter, "Morvane");
    QFont small("DejaVu Sans");
    small.setPixelSize(13);
    painter.setFont(small);
    painter.drawText(QRect(textLeft, 86, bitmap.width() - textLeft - 20, 60),
                     Qt::AlignLeft | Qt::TextWordWrap,
                     "v.2.2\nThermodynamic databases of chemical species");
    painter.setPen(QColor(90, 100, 120));
    painter.drawText(QRect(20, bitmap.height() - 30, bitmap.width() - 40, 20),
                     Qt::AlignRight | Qt::AlignVCenter, "Selvik Software");
    return bitmap;
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_bitmap(MakeBitmap()) {
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_bitmap.size());
    m_font = QFont("Tahoma");
    m_font.setPixelSize(10);
    m_font.setWeight(QFont::Normal);
    // Both corners belong to the rectangle: 100 to 400 across and 5 to 18 down, which is 14 pixels
    // for the 10 pixel font.
    m_textRect = QRect(QPoint(m_bitmap.height() / 3 + 20, 5), QPoint(m_bitmap.width() - 20, 18));
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::OnTick);
    m_timer.start();
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
    qApp->removeEventFilter(this);
}

// The timer repeats, so an early tick changes nothing: if closing is allowed after 5 seconds, the
// tick at 4 passes and the one at 8 closes.
void CSplashWnd::OnTick() {
    if (g_mayClose) HideSplashScreen();
}

// Deletion is deferred because this runs inside the window's own timer slot or event filter.
// g_splash is cleared at once, so Current() is null before the object is gone.
void CSplashWnd::HideSplashScreen() {
    qApp->removeEventFilter(this);
    m_timer.stop();
    if (g_splash == this) g_splash = nullptr;
    hide();
    if (QWidget* owner = parentWidget()) owner->repaint();
    deleteLater();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (!g_mayClose) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            HideSplashScreen();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            // Other buttons, such as back and forward, go on to their widget and leave the splash
            // open.
            if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
                break;
            HideSplashScreen();
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(0, 0, m_bitmap);
    painter.setFont(m_font);
    painter.setPen(QColor(0, 0, 255));
    const QString text =
        QFontMetrics(m_font).elidedText(g_statusText, Qt::ElideRight, m_textRect.width());
    painter.drawText(m_textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
