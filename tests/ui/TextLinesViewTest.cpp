// The read-only line view of the source file and the loading log: lines, caret, selection,
// keys, mouse, copying, drawing, and the source view's whole-word search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

#include "ui/SourceView.h"
#include "ui/TextLinesView.h"

namespace {

class TextLines : public ::testing::Test {
protected:
    void Show(const std::string& text) {
        m_view.resize(400, 200);
        m_view.SetText(std::make_shared<const std::string>(text));
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        m_view.setFocus();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&m_view, Qt::Key(key), modifiers);
    }
    // The middle of the character cell at a column of a visible line.
    QPoint Cell(int line, int column) const {
        const QFontMetrics metrics(m_view.font());
        const int width = metrics.horizontalAdvance(QLatin1Char('M'));
        return {4 + column * width + width / 4,
                (line - m_view.FirstVisibleLine()) * metrics.lineSpacing() + 2};
    }
    CTextLinesView m_view{10};
};

TEST_F(TextLines, LinesEndAtLineBreaksAndCopyingJoinsThemWithNewlines) {
    Show("a\tb\r\nsecond\n\nlast");
    EXPECT_EQ(m_view.LineCount(), 4);
    EXPECT_EQ(m_view.LineEnd(0), 3u);  // before "\r\n"
    EXPECT_EQ(m_view.LineStart(1), 5u);
    EXPECT_EQ(m_view.LineEnd(2), m_view.LineStart(2));
    EXPECT_EQ(m_view.LineOf(4), 0);  // the "\n" of "\r\n" belongs to its line
    EXPECT_EQ(m_view.LineOf(16), 3);

    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_view.SelectedText(), "a\tb\nsecond\n\nlast");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\nsecond\n\nlast");

    // An empty text still has its one empty line.
    Show("");
    EXPECT_EQ(m_view.LineCount(), 1);
    EXPECT_EQ(m_view.SelectedText(), "");
}

TEST_F(TextLines, KeysMoveTheCaretAndShiftSelects) {
    Show("first line\r\nab\nthird line\n");
    QSignalSpy moved(&m_view, &CTextLinesView::CaretMoved);
    Key(Qt::Key_End);
    EXPECT_EQ(m_view.SelectionStart(), 10u);
    Key(Qt::Key_Right);  // over "\r\n" in one step
    EXPECT_EQ(m_view.SelectionStart(), 12u);
    Key(Qt::Key_Left);
    EXPECT_EQ(m_view.SelectionStart(), 10u);
    // Down keeps aiming at the column it started from across the short line.
    Key(Qt::Key_Home);
    for (int i = 0; i < 7; ++i) Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(m_view.SelectionStart(), 14u);  // end of "ab"
    Key(Qt::Key_Down);
    EXPECT_EQ(m_view.SelectionStart(), 15u + 7u);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(m_view.SelectionStart(), 14u);
    EXPECT_EQ(m_view.SelectedText(), "\nthird l");
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(m_view.SelectionEnd(), 0u);
    Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_view.SelectionEnd(), 26u);
    EXPECT_GE(moved.count(), 10);
}

TEST_F(TextLines, MouseSelectsByCharacterCellsWithTabsExpanded) {
    Show("x\tyz\nplain text\n");
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, Cell(0, 8));
    EXPECT_EQ(m_view.SelectionStart(), 2u);  // the tab runs to column 8: "y" starts there
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell(1, 5));
    EXPECT_EQ(m_view.SelectedText(), "yz\nplain");
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, Cell(1, 7));
    EXPECT_EQ(m_view.SelectedText(), "text");
}

TEST_F(TextLines, LongLinesScrollSidewaysAndTheSelectionIsDrawn) {
    Show(std::string(200, 'w') + "\nshort\n");
    EXPECT_GT(m_view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 0);
    const QColor highlight = m_view.palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&] {
        const QImage image = m_view.viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == highlight;
        return count;
    };
    EXPECT_EQ(highlighted(), 0);
    m_view.Select(201, 206);
    EXPECT_GT(highlighted(), 0);
    // The caret at the end of the long line took the view to its right end.
    m_view.Select(200, 200);
    EXPECT_EQ(m_view.horizontalScrollBar()->value(), m_view.horizontalScrollBar()->maximum());
}

TEST_F(TextLines, ShowAtTopBringsALineToTheTopAsFarAsTheTextAllows) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
    Show(text);
    m_view.ShowAtTop(m_view.LineStart(40));
    EXPECT_EQ(m_view.FirstVisibleLine(), 40);
    m_view.ShowAtTop(m_view.LineStart(99));
    EXPECT_EQ(m_view.FirstVisibleLine(), m_view.verticalScrollBar()->maximum());
    EXPECT_LT(m_view.FirstVisibleLine(), 99);
}

TEST(SourceFind, WholeWordsWithoutRegardToCase) {
    const struct {
        const char* text;
        const char* word;
        std::size_t at;
    } cases[] = {
        {"OHM OH", "OH", 4},  // inside a longer word it does not count
        {"OHM", "OH", std::string::npos},
        {"x h2o H2O2 H2O", "h2o", 2},  // any case
        {"H2O2 H2O", "H2O", 5},
        {"OH", "oh", 0},         // the whole text
        {"CO_2 CO", "CO", 0},    // an underscore is no letter or digit
        {"\xc9OH OH", "OH", 4},  // a Latin-1 letter is
        {"\xe9t\xe9 \xc9T\xc9", "\xc9T\xc9", 0},
        {"anything", "", std::string::npos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSourceView::FindWholeWord(c.text, QString::fromLatin1(c.word)), c.at);
    }
    // A character the Latin-1 text cannot hold is never found.
    EXPECT_EQ(CSourceView::FindWholeWord("H2O", QString::fromUtf8("H2O\u2082")), std::string::npos);
}

}  // namespace
