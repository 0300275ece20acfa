#pragma once

#include <QFont>
#include <QTimer>
#include <QWidget>

class QLabel;

/// @brief A small note on top of everything that shows a reaction's equation for a while.
class CReacWnd : public QWidget {
    Q_OBJECT

public:
    /// @p font is the equation's, given by the view that owns the note.
    explicit CReacWnd(const QFont& font, QWidget* owner = nullptr);

    /// @brief Shows @p text with its top-right corner at @p anchor (screen) for @p milliseconds,
    /// green when @p good, dark red otherwise.
    void ShowNote(const QString& text, const QPoint& anchor, int milliseconds, bool good);
    /// @brief The text shown last.
    QString Text() const;

private:
    QLabel* m_label;
    QTimer m_timer;
};
