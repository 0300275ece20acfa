#pragma once

#include <QAbstractScrollArea>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

/// @brief A read-only view of a Latin-1 text as lines, drawn straight from shared bytes.
///
/// A database file of a hundred thousand species has hundreds of thousands of lines; a text
/// document keeps a block object and a UTF-16 copy for each of them, several times the file's
/// own size. This view keeps only the bytes (shared with their owner) and the offsets where
/// lines start, and turns into characters only the lines it draws. Lines end at "\n" or
/// "\r\n"; a tab runs to the next multiple of eight columns; no line wraps. Positions are byte
/// offsets into the text.
class CTextLinesView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CTextLinesView(int pointSize, QWidget* parent = nullptr);

    /// @brief Shows @p text from its first line, with the caret at its start.
    void SetText(std::shared_ptr<const std::string> text);
    /// @brief The bytes shown (null before the first SetText).
    const std::shared_ptr<const std::string>& Text() const { return m_text; }
    /// @brief Number of lines; an empty text and a text ending in a line break end in an empty
    /// line.
    int LineCount() const { return static_cast<int>(m_lineStarts.size()); }
    /// @brief The line that holds @p offset.
    int LineOf(std::size_t offset) const;
    /// @brief Offset of the first character of @p line.
    std::size_t LineStart(int line) const { return m_lineStarts[std::size_t(line)]; }
    /// @brief Offset just past the last character of @p line, before its line break.
    std::size_t LineEnd(int line) const;

    /// @brief Selects from @p anchor to @p caret (each kept within the text).
    void Select(std::size_t anchor, std::size_t caret);
    std::size_t SelectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t SelectionEnd() const { return std::max(m_anchor, m_caret); }
    /// @brief The selected characters, lines joined by "\n".
    QString SelectedText() const;
    /// @brief Puts the selected characters on the clipboard; nothing when none are selected.
    void Copy() const;
    void SelectAll();

    /// @brief Number of the line drawn at the top.
    int FirstVisibleLine() const;
    /// @brief Scrolls so that the line of @p offset is drawn at the top, as far as the text
    /// allows, and its column is in sight.
    void ShowAtTop(std::size_t offset);

signals:
    /// @brief The caret or the selection moved.
    void CaretMoved();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// @brief Display column of @p offset within @p line (tabs expanded).
    int ColumnOf(int line, std::size_t offset) const;
    /// @brief The offset within @p line nearest to display column @p column.
    std::size_t OffsetAtColumn(int line, int column) const;
    /// @brief The characters of @p line from display column @p first up to @p last.
    QString Columns(int line, int first, int last) const;
    std::size_t OffsetAt(const QPoint& point) const;
    /// @brief Moves the caret (and the anchor too unless @p extend) and keeps it in sight.
    void MoveCaret(std::size_t caret, bool extend, bool keepGoalColumn = false);
    void EnsureCaretVisible();
    void EnsureColumnVisible(std::size_t offset);
    void ScrollToLine(int line);
    void UpdateMetrics();
    void UpdateScrollBars();
    int VisibleLines() const;
    int TextLeft() const;

    std::shared_ptr<const std::string> m_text;
    std::vector<std::size_t> m_lineStarts{0};
    /// @brief Width of the widest line in display columns.
    std::size_t m_widestLine = 0;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    /// @brief The column Up and Down aim for, kept across short lines.
    int m_goalColumn = -1;
    int m_charWidth = 1;
    int m_lineHeight = 1;
    int m_ascent = 0;
};
