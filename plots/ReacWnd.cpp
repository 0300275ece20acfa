/*
 * Shows one line of coloured text in a small frameless window for a set time, after which a
 * single-shot timer hides it.
 */
#include "plots/ReacWnd.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

CReacWnd::CReacWnd(const QFont& font, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("reactionNote");
    // The rule is tied to the object name, so the border does not spread to the label inside.
    setStyleSheet("#reactionNote { background: rgb(255, 255, 224); border: 1px solid black; }");
    setAttribute(Qt::WA_StyledBackground);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void CReacWnd::ShowNote(const QString& text, const QPoint& anchor, int milliseconds, bool good) {
    m_label->setText(text);
    m_label->setStyleSheet(good ? "color: rgb(0, 128, 0);" : "color: rgb(128, 0, 0);");
    const QSize size = QFontMetrics(m_label->font()).size(Qt::TextSingleLine, text);
    resize(size.width() + 10, size.height() + 20);
    // Uses the width that resize has just set: an anchor at x 800 and a width of 200 put the left
    // edge at 600.
    move(anchor.x() - width(), anchor.y());
    show();
    raise();
    // Starting a running timer begins its time anew, so a second note is not cut short by the
    // first one's.
    m_timer.start(milliseconds);
}

QString CReacWnd::Text() const {
    return m_label->text();
}
