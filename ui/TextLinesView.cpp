/*
 * Displays a read-only text in a fixed-width font, with a caret, selection, scrolling and copying.
 * SetText builds a table of line starts once, and everything else converts between three
 * coordinates with it: byte offsets, which the caret and anchor hold; columns, in which a tab
 * counts as several; and pixels. Keys and mouse events become an offset and end in MoveCaret,
 * which scrolls, repaints and emits CaretMoved. Painting extracts just the visible columns of the
 * visible lines. Each byte is taken as one Latin-1 character, so offsets and characters match one
 * to one.
 */
#include "ui/TextLinesView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kTabColumns = 8;
/// @brief Room between the frame and the first column, as a text editor leaves.
constexpr int kMargin = 4;
/// @brief Shown for a control character, which most fonts draw as nothing or as a box of
/// another width, and the columns after it would no longer line up.
constexpr char16_t kControlMark = u'\u00b7';

// Columns from here to the next tab stop, from 1 to 8 and never 0: column 0 gives 8, column 5
// gives 3, column 8 gives 8 again.
int TabWidth(std::size_t column) {
    return kTabColumns - int(column % kTabColumns);
}

// Covers both Latin-1 control ranges and the delete character; 0xa0 and above are shown as they
// are.
QChar Shown(unsigned char c) {
    return (c < 0x20 || (c >= 0x7f && c < 0xa0)) ? QChar(kControlMark) : QChar(c);
}

bool IsWordCharacter(unsigned char c) {
    return c == '_' || QChar(c).isLetterOrNumber();
}

// Half the int range leaves room for callers to add or subtract small pixel amounts without
// overflow.
int Clamped(long long value) {
    return int(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2));
}

enum class Motion {
    NextChar,
    PreviousChar,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    StartOfLine,
    EndOfLine,
    StartOfText,
    EndOfText
};

struct MotionKeys {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Motion motion;
};

// One row per motion, with its plain and its selecting key. The standard keys stand for whatever
// the platform binds to them.
constexpr MotionKeys kMotions[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::StartOfLine},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::EndOfLine},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::StartOfText},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::EndOfText},
};

/// @brief The motion @p event asks for, and whether it extends the selection.
const MotionKeys* FindMotion(QKeyEvent* event, bool& extend) {
    for (const MotionKeys& keys : kMotions) {
        if (event->matches(keys.move) || event->matches(keys.select)) {
            // Written only on a match, so the caller has to initialise it.
            extend = event->matches(keys.select);
            return &keys;
        }
    }
    return nullptr;
}

}  // namespace

CTextLinesView::CTextLinesView(int pointSize, QWidget* parent) : QAbstractScrollArea(parent) {
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateMetrics();
    UpdateScrollBars();
}

// The view shares the text instead of copying it, and the line table is computed only here, so the
// bytes must stay unchanged while shown. A null text behaves as one empty line.
void CTextLinesView::SetText(std::shared_ptr<const std::string> text) {
    m_text = std::move(text);
    // The first line starts at 0 even in an empty text, so the table is never empty and LineOf
    // always finds a line.
    m_lineStarts.assign(1, 0);
    m_widestLine = 0;
    if (m_text) {
        const std::string& bytes = *m_text;
        m_lineStarts.reserve(std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
        std::size_t column = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\n') {
                m_widestLine = std::max(m_widestLine, column);
                column = 0;
                // A final newline opens one more, empty line: "a\nb\n" has the starts 0, 2 and 4.
                m_lineStarts.push_back(i + 1);
            } else if (c == '\t') {
                column += std::size_t(TabWidth(column));
            } else if (c != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n') {
                // A carriage return takes no column when a newline follows, as it is then part of
                // the line break; a lone one is shown as a mark and counts.
                ++column;
            }
        }
        // The last line has no newline to record its width in the loop.
        m_widestLine = std::max(m_widestLine, column);
    }
    m_anchor = m_caret = 0;
    m_goalColumn = -1;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit CaretMoved();
}

int CTextLinesView::LineOf(std::size_t offset) const {
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    return int(after - m_lineStarts.begin()) - 1;
}

// Offset just after the line's last character, without its line break. In "ab\r\ncd" the next line
// starts at 4, so the end is first 3, then 2 once the carriage return is dropped.
std::size_t CTextLinesView::LineEnd(int line) const {
    if (!m_text) return 0;
    if (line + 1 >= LineCount()) return m_text->size();
    std::size_t end = m_lineStarts[std::size_t(line) + 1] - 1;
    // The comparison keeps an empty first line from reading before the start of the text.
    if (end > LineStart(line) && (*m_text)[end - 1] == '\r') --end;
    return end;
}

int CTextLinesView::ColumnOf(int line, std::size_t offset) const {
    const std::size_t start = LineStart(line);
    // An offset inside the line break counts as the line's end.
    offset = std::clamp(offset, start, LineEnd(line));
    const char* bytes = m_text ? m_text->data() : nullptr;
    // Without tabs, columns and bytes coincide and the walk can be skipped; the two functions
    // below take the same shortcut.
    if (!bytes || !std::memchr(bytes + start, '\t', offset - start))
        return Clamped(static_cast<long long>(offset - start));
    // Tab widths depend on the column reached, so the count has to begin at the line's start. In
    // "a\tb" the letter b is at 1 + 7 = column 8.
    std::size_t column = 0;
    for (std::size_t i = start; i < offset; ++i)
        column += bytes[i] == '\t' ? std::size_t(TabWidth(column)) : 1;
    return Clamped(static_cast<long long>(column));
}

// Inverse of ColumnOf, for mouse positions and vertical moves. Negative columns give the line's
// start, columns past the text its end.
std::size_t CTextLinesView::OffsetAtColumn(int line, int column) const {
    const std::size_t start = LineStart(line);
    const std::size_t end = LineEnd(line);
    const std::size_t wanted = std::size_t(std::max(column, 0));
    const char* bytes = m_text ? m_text->data() : nullptr;
    if (!bytes || !std::memchr(bytes + start, '\t', end - start))
        return std::min(start + wanted, end);
    std::size_t at = 0;
    for (std::size_t i = start; i < end; ++i) {
        const std::size_t width = bytes[i] == '\t' ? std::size_t(TabWidth(at)) : 1;
        // The nearer edge of the character under the column.
        if (wanted < at + (width + 1) / 2) return i;
        at += width;
    }
    return end;
}

// Text of the columns from first up to but excluding last, with tabs as spaces. Here first must
// not be negative, as it is converted to an unsigned type.
QString CTextLinesView::Columns(int line, int first, int last) const {
    QString shown;
    if (!m_text || last <= first) return shown;
    const std::size_t start = LineStart(line);
    const std::size_t end = LineEnd(line);
    const char* bytes = m_text->data();
    if (!std::memchr(bytes + start, '\t', end - start)) {
        const std::size_t from = std::min(start + std::size_t(first), end);
        const std::size_t to = std::min(start + std::size_t(last), end);
        shown.reserve(qsizetype(to - from));
        for (std::size_t i = from; i < to; ++i) shown.append(Shown(uchar(bytes[i])));
        return shown;
    }
    std::size_t column = 0;
    for (std::size_t i = start; i < end && column < std::size_t(last); ++i) {
        const unsigned char c = uchar(bytes[i]);
        const std::size_t width = c == '\t' ? std::size_t(TabWidth(column)) : 1;
        // A tab may straddle either edge, so each of its columns is tested alone: for "a\tb" and
        // columns 4 to 10 the result is four spaces and b.
        for (std::size_t k = 0; k < width; ++k, ++column) {
            if (column >= std::size_t(first) && column < std::size_t(last))
                shown.append(c == '\t' ? QChar(' ') : Shown(c));
        }
    }
    return shown;
}

// The anchor is set before the caret moves, because extending leaves it where it is. The anchor
// may lie after the caret, and offsets beyond the text are cut to its size.
void CTextLinesView::Select(std::size_t anchor, std::size_t caret) {
    const std::size_t size = m_text ? m_text->size() : 0;
    m_anchor = std::min(anchor, size);
    MoveCaret(std::min(caret, size), true);
}

QString CTextLinesView::SelectedText() const {
    if (!m_text || SelectionStart() == SelectionEnd()) return QString();
    QString text = QString::fromLatin1(m_text->data() + SelectionStart(),
                                       qsizetype(SelectionEnd() - SelectionStart()));
    // Pasted text gets plain newlines; a lone carriage return stays.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void CTextLinesView::Copy() const {
    // With nothing selected, the clipboard keeps its content.
    if (SelectionStart() != SelectionEnd()) QApplication::clipboard()->setText(SelectedText());
}

void CTextLinesView::SelectAll() {
    Select(0, m_text ? m_text->size() : 0);
}

int CTextLinesView::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

void CTextLinesView::ScrollToLine(int line) {
    verticalScrollBar()->setValue(line);
}

// Counts whole lines only, but at least one, so that paging moves the caret even in a very low
// window.
int CTextLinesView::VisibleLines() const {
    return std::max(1, viewport()->height() / m_lineHeight);
}

// Viewport position of column 0: the margin when unscrolled, negative once scrolled further than
// that.
int CTextLinesView::TextLeft() const {
    return kMargin - horizontalScrollBar()->value();
}

void CTextLinesView::UpdateMetrics() {
    const QFontMetrics metrics(font());
    // Both sizes are used as divisors and must not be 0. One character's width serves for all,
    // which holds because the font is fixed-pitch.
    m_charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_lineHeight = std::max(1, metrics.lineSpacing());
    m_ascent = metrics.ascent();
}

// The vertical bar counts lines, the horizontal one pixels. With 100 lines and 30 visible, the
// range is 0 to 70, so the last line stops at the bottom edge.
void CTextLinesView::UpdateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, LineCount() - VisibleLines()));
    vertical->setPageStep(VisibleLines());
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    // Computed in 64 bits, as a very long line times the character width can exceed an int.
    const long long width = static_cast<long long>(m_widestLine) * m_charWidth + 2 * kMargin;
    horizontal->setRange(0, std::max(0, Clamped(width - viewport()->width())));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(m_charWidth);
}

// Common end of every caret move. Unless the selection is extended, the anchor follows and the
// selection becomes empty; unless the move is vertical, the remembered column is dropped.
void CTextLinesView::MoveCaret(std::size_t caret, bool extend, bool keepGoalColumn) {
    m_caret = caret;
    if (!extend) m_anchor = caret;
    if (!keepGoalColumn) m_goalColumn = -1;
    EnsureCaretVisible();
    viewport()->update();
    emit CaretMoved();
}

void CTextLinesView::EnsureCaretVisible() {
    const int line = LineOf(m_caret);
    const int first = FirstVisibleLine();
    if (line < first)
        ScrollToLine(line);
    else if (line >= first + VisibleLines())
        ScrollToLine(line - VisibleLines() + 1);
    EnsureColumnVisible(m_caret);
}

void CTextLinesView::EnsureColumnVisible(std::size_t offset) {
    QScrollBar* horizontal = horizontalScrollBar();
    const long long x = static_cast<long long>(ColumnOf(LineOf(offset), offset)) * m_charWidth;
    // Both margins are left out, since x is measured from the start of the text.
    const int room = viewport()->width() - 2 * kMargin;
    if (x < horizontal->value())
        horizontal->setValue(Clamped(x));
    else if (x + m_charWidth > horizontal->value() + room)
        horizontal->setValue(Clamped(x + m_charWidth - room));
}

// Leaves caret and selection alone. Near the end of the text the scroll bar's maximum stops the
// line short of the top.
void CTextLinesView::ShowAtTop(std::size_t offset) {
    ScrollToLine(LineOf(offset));
    EnsureColumnVisible(offset);
}

// Points outside the viewport are valid too: dragging below or above it reaches hidden lines, and
// MoveCaret then scrolls to them.
std::size_t CTextLinesView::OffsetAt(const QPoint& point) const {
    const int line = std::clamp(FirstVisibleLine() + point.y() / m_lineHeight, 0, LineCount() - 1);
    // Half a character is added to pick the nearer edge: with width 8 and left 4, x 7 gives column
    // 0 and x 8 gives column 1.
    const int column = (point.x() - TextLeft() + m_charWidth / 2) / m_charWidth;
    return OffsetAtColumn(line, column);
}

bool CTextLinesView::event(QEvent* event) {
    // The window's own shortcuts (Copy acts on the species list there) must not take the keys
    // this view answers itself.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then handles.
        auto* key = static_cast<QKeyEvent*>(event);
        bool extend = false;
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
            FindMotion(key, extend)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CTextLinesView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.fillRect(event->rect(), palette().color(group, QPalette::Base));
    if (!m_text) return;
    painter.setFont(font());
    const int first = FirstVisibleLine();
    const int left = TextLeft();
    const int firstColumn = std::max(0, -left / m_charWidth);
    // Two more columns cover the characters cut by the left and right edges.
    const int lastColumn = firstColumn + viewport()->width() / m_charWidth + 2;
    // Position of the first extracted column, not of column 0. Scrolled by 100 with width 8, left
    // is -96 and the first column 12, so drawing starts at 0.
    const int shownLeft = left + firstColumn * m_charWidth;
    const QColor text = palette().color(group, QPalette::Text);
    const QColor highlight = palette().color(group, QPalette::Highlight);
    const QColor highlighted = palette().color(group, QPalette::HighlightedText);
    const std::size_t selectionStart = SelectionStart();
    const std::size_t selectionEnd = SelectionEnd();
    for (int line = first, y = 0; line < LineCount() && y < viewport()->height();
         ++line, y += m_lineHeight) {
        const QString shown = Columns(line, firstColumn, lastColumn);
        painter.setPen(text);
        painter.drawText(shownLeft, y + m_ascent, shown);
        const std::size_t start = LineStart(line);
        const std::size_t end = LineEnd(line);
        // Lines that merely touch the selection pass this test; the width check below removes them
        // unless their line break is selected.
        if (selectionStart == selectionEnd || selectionStart > end || selectionEnd < start)
            continue;
        const long long from = ColumnOf(line, std::max(selectionStart, start));
        long long to = ColumnOf(line, std::min(selectionEnd, end));
        // A selection that runs on past the line's end takes its line break along.
        if (selectionEnd > end && line + 1 < LineCount()) ++to;
        if (to <= from) continue;
        const int x0 = Clamped(left + from * m_charWidth);
        const int x1 = Clamped(left + to * m_charWidth);
        const QRect band(x0, y, x1 - x0, m_lineHeight);
        painter.fillRect(band, highlight);
        painter.save();
        painter.setClipRect(band);
        painter.setPen(highlighted);
        // The same string is drawn again at the same place, clipped to the band, so characters do
        // not shift when selected.
        painter.drawText(shownLeft, y + m_ascent, shown);
        painter.restore();
    }
    if (hasFocus()) {
        const int line = LineOf(m_caret);
        // One line more than the whole ones, for a caret on the line cut by the bottom edge.
        if (line >= first && line < first + VisibleLines() + 1) {
            const int x =
                Clamped(left + static_cast<long long>(ColumnOf(line, m_caret)) * m_charWidth);
            painter.fillRect(x, (line - first) * m_lineHeight, 1, m_lineHeight, text);
        }
    }
}

void CTextLinesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Ranges and page steps depend on the viewport's size.
    UpdateScrollBars();
}

void CTextLinesView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    bool extend = false;
    const MotionKeys* keys = FindMotion(event, extend);
    if (!keys) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int line = LineOf(m_caret);
    const int last = LineCount() - 1;
    // Vertical moves aim at the column where the series began: going from column 40 over a line of
    // 5 characters to a long one returns to column 40.
    const auto toLine = [&](int target) {
        if (m_goalColumn < 0) m_goalColumn = ColumnOf(line, m_caret);
        MoveCaret(OffsetAtColumn(std::clamp(target, 0, last), m_goalColumn), extend, true);
    };
    switch (keys->motion) {
        case Motion::NextChar:
            // At the line's end the caret jumps to the next line, so a two-byte line break takes
            // one step.
            if (m_caret < LineEnd(line))
                MoveCaret(m_caret + 1, extend);
            else if (line < last)
                MoveCaret(LineStart(line + 1), extend);
            break;
        case Motion::PreviousChar:
            // Select can place the caret between the two bytes of a line break; this step brings
            // it back to the end of the text on that line.
            if (m_caret > LineEnd(line))  // inside the line break
                MoveCaret(LineEnd(line), extend);
            else if (m_caret > LineStart(line))
                MoveCaret(m_caret - 1, extend);
            else if (line > 0)
                MoveCaret(LineEnd(line - 1), extend);
            break;
        case Motion::NextLine:
            toLine(line + 1);
            break;
        case Motion::PreviousLine:
            toLine(line - 1);
            break;
        case Motion::NextPage:
            toLine(line + VisibleLines());
            break;
        case Motion::PreviousPage:
            toLine(line - VisibleLines());
            break;
        case Motion::StartOfLine:
            MoveCaret(LineStart(line), extend);
            break;
        case Motion::EndOfLine:
            MoveCaret(LineEnd(line), extend);
            break;
        case Motion::StartOfText:
            MoveCaret(0, extend);
            break;
        case Motion::EndOfText:
            MoveCaret(m_text ? m_text->size() : 0, extend);
            break;
    }
}

void CTextLinesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // With Shift the anchor stays, so a click extends the existing selection.
    MoveCaret(OffsetAt(event->position().toPoint()),
              event->modifiers().testFlag(Qt::ShiftModifier));
}

void CTextLinesView::mouseMoveEvent(QMouseEvent* event) {
    // A move event has no button of its own, so the held buttons are asked.
    if (event->buttons().testFlag(Qt::LeftButton))
        MoveCaret(OffsetAt(event->position().toPoint()), true);
}

void CTextLinesView::mouseReleaseEvent(QMouseEvent* event) {
    // What the mouse selects is what a middle click pastes elsewhere, as on every X desktop.
    QClipboard* clipboard = QApplication::clipboard();
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection() &&
        SelectionStart() != SelectionEnd())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

// Grows from the clicked edge in both directions without leaving the line. With no word character
// on either side, start equals end and nothing is selected.
void CTextLinesView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_text) return;
    const std::size_t at = OffsetAt(event->position().toPoint());
    const int line = LineOf(at);
    const std::string& bytes = *m_text;
    std::size_t start = at;
    std::size_t end = at;
    while (start > LineStart(line) && IsWordCharacter(uchar(bytes[start - 1]))) --start;
    while (end < LineEnd(line) && IsWordCharacter(uchar(bytes[end]))) ++end;
    Select(start, end);
}

void CTextLinesView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy =
        menu.addAction(QIcon::fromTheme("edit-copy"), "&Copy", this, &CTextLinesView::Copy);
    // The shortcuts are shown as labels; with the menu closed, keyPressEvent answers these keys.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(SelectionStart() != SelectionEnd());
    QAction* all = menu.addAction("Select &All", this, &CTextLinesView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void CTextLinesView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Both the caret and the palette group depend on the focus, so gaining or losing it needs a
    // full repaint.
    viewport()->update();
}

void CTextLinesView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CTextLinesView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The metrics come first, because the scroll ranges are computed from them.
        UpdateMetrics();
        UpdateScrollBars();
        viewport()->update();
    }
}
