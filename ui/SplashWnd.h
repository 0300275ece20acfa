#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

/// @brief The window shown while the program starts and loads its plug-ins, with the last
/// plug-in message as its status text.
///
/// It stays until the plug-in scan has finished and then closes at the next tick of its
/// 4000 ms timer, or at the first key or mouse button press anywhere in the program, which it
/// takes for itself. Presses before the scan has finished are handled as usual.
class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTickMs = 4000;

    /// @brief Set by the application from its command line ("--nosplash" clears it).
    static void EnableSplashScreen(bool enable);
    /// @brief Shows the splash over @p parent unless it is disabled or shown already.
    static void ShowSplashScreen(QWidget* parent);
    /// @brief Stores @p text and repaints it at once.
    static void SetStatusText(const QString& text);
    /// @brief Called after the plug-in scan with true: from then on a tick or press closes it.
    static void AllowClose(bool allow);
    static QString StatusText();
    /// @brief The splash window while it is shown, else null.
    static CSplashWnd* Current();

    /// @brief What a timer tick does: closes the splash when closing is allowed.
    void OnTick();
    /// @brief Closes the splash: hides it, repaints its parent and forgets it.
    void HideSplashScreen();

    const QTimer& Timer() const { return m_timer; }
    QRect TextRect() const { return m_textRect; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWnd(QWidget* parent);
    ~CSplashWnd() override;
    static QPixmap MakeBitmap();

    QPixmap m_bitmap;
    QFont m_font;
    QRect m_textRect;
    QTimer m_timer;
};
