// The main window's commands as a person meets them: each one's state follows what it works on
// the moment that changes, with nothing asked to look at the window again.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ChartLibrary.h"
#include "FixtureFrameTest.h"
#include "app/MorvaneDoc.h"
#include "plots/EnthalpyView.h"
#include "plots/GraphicWnd.h"
#include "plots/ReactionView.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListView.h"

namespace {

class Commands : public FixtureFrameTest {
protected:
    void BeforeFrame() override { ASSERT_TRUE(LoadChartLibrary()); }

    QAction& Command(const char* name) { return m_frame->Action(name); }
    QMdiArea& Area() { return *m_frame->findChild<QMdiArea*>(); }
    // Brings @p child's window to the front, as a click on it does.
    void Activate(CChildFrame* child) {
        Area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        ASSERT_EQ(m_frame->ActiveChild(), child);
    }
    // A key as a person presses it, to whatever has the focus in the active main window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : m_frame.get(), key, modifiers);
    }
    // A click on the row's name, which selects that row alone.
    void Click(const QString& name) {
        const QModelIndex index = List().Model().index(RowNamed(name), 0);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier,
                          List().visualRect(index).center());
    }
    // The enabled state of the commands named, in their order: "E" on, "-" off.
    QString Enabled(std::initializer_list<const char*> names) {
        QString states;
        for (const char* name : names) states += Command(name).isEnabled() ? 'E' : '-';
        return states;
    }
};

// Cut, Copy, Delete and Refit work on the rows selected.
TEST_F(Commands, TheCommandsOnTheSelectionFollowTheRowsSelectedWhicheverWay) {
    const auto onSelection = [this] { return Enabled({"cut", "copy", "delete", "refitNasa7"}); };
    EXPECT_EQ(onSelection(), "----");
    List().setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(onSelection(), "EEEE");
    // The phase filter (gas: every species of the fixture) refills the list, and the refill
    // drops the selection without a word of its own.
    Key(Qt::Key_1, Qt::AltModifier);
    ASSERT_TRUE(List().Filter().phaseOn);
    ASSERT_FALSE(List().selectionModel()->hasSelection());
    EXPECT_EQ(onSelection(), "----");
    Click("CO");
    EXPECT_EQ(onSelection(), "EEEE");
    m_dialogs.questionAnswer = true;
    Key(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(RowNamed("CO"), -1);
    EXPECT_EQ(onSelection(), "----");
}

// Each window has its own filter: the checks show the filter of the window in front.
TEST_F(Commands, FilterChecksFollowTheFilterOfTheWindowInFront) {
    const auto checks = [this] {
        QString states;
        for (const char* name : {"phaseFilter", "compositionFilter", "chargeFilter"})
            states += Command(name).isChecked() ? 'X' : '-';
        return states + (Command("noFilters").isEnabled() ? " clear" : "");
    };
    CChildFrame* first = m_child;
    List().setFocus();
    Key(Qt::Key_1, Qt::AltModifier);
    Key(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(checks(), "X-X clear");
    Command("newWindow").trigger();
    CChildFrame* second = m_frame->ActiveChild();
    ASSERT_NE(second, first);
    EXPECT_EQ(checks(), "---");
    Command("compositionFilter").trigger();
    EXPECT_EQ(checks(), "-X- clear");
    Activate(first);
    EXPECT_EQ(checks(), "X-X clear");
    Command("noFilters").trigger();
    EXPECT_EQ(checks(), "---");
    Activate(second);
    EXPECT_EQ(checks(), "-X- clear");
}

// The clipboard is one for every window: a copy in one offers Paste in every other.
TEST_F(Commands, CopyingInOneWindowOffersPasteInAnother) {
    CChildFrame* first = m_child;
    EXPECT_FALSE(Command("paste").isEnabled());
    Open(FixturePath(), kSpecies);
    CChildFrame* second = m_child;
    ASSERT_NE(second, first);
    EXPECT_FALSE(Command("paste").isEnabled());
    Activate(first);
    m_child = first;
    Click("CH4");
    List().setFocus();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(m_clipboard.GetCount(), 1);
    EXPECT_TRUE(Command("paste").isEnabled());
    Activate(second);
    EXPECT_TRUE(Command("paste").isEnabled());
    Command("paste").trigger();
    EXPECT_EQ(second->Document().GetDatabase().GetCount(), kSpecies + 1);
    // Without a window to paste into there is nothing to offer.
    Command("close").trigger();
    Command("close").trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_frame->Children().isEmpty(); }));
    EXPECT_FALSE(Command("paste").isEnabled());
}

// Comparing needs two databases, neither of them still loading.
TEST_F(Commands, CompareFollowsTheLoadsOfTheOpenDocuments) {
    const auto compare = [this] { return Enabled({"compare", "compareValues"}); };
    EXPECT_EQ(compare(), "--");
    Open(FixturePath(), kSpecies);
    EXPECT_EQ(compare(), "EE");
    CMorvaneDoc& document = m_child->Document();
    QSignalSpy loaded(&document, &CMorvaneDoc::LoadFinished);
    Command("reload").trigger();
    ASSERT_TRUE(document.IsLoading());
    EXPECT_EQ(compare(), "--");
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(compare(), "EE");
    // A second window on a document is no second database.
    Command("newWindow").trigger();
    Command("close").trigger();
    EXPECT_EQ(compare(), "EE");
    Command("close").trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_frame->Children().size() == 1; }));
    EXPECT_EQ(compare(), "--");
}

// Trace and Flash show the mode of the document in front.
TEST_F(Commands, SelectionModeChecksFollowTheDocumentInFront) {
    CChildFrame* first = m_child;
    const auto modes = [this] {
        return QString(Command("trace").isChecked() ? "trace" : "") +
               (Command("flash").isChecked() ? "flash" : "");
    };
    Command("flash").trigger();
    EXPECT_EQ(modes(), "flash");
    Open(FixturePath(), kSpecies);
    EXPECT_EQ(modes(), "trace");  // a load starts in trace mode
    Activate(first);
    EXPECT_EQ(modes(), "flash");
    first->Document().ChangeSelectionMode(1);
    EXPECT_EQ(modes(), "trace");
}

// The chart window shows while the Reactions tab of the window in front is.
TEST_F(Commands, ChartWindowFollowsTheTabOfTheWindowInFront) {
    CGraphicWnd& chart = m_frame->GraphicWindow();
    CReactionView& reaction = m_child->Reactions();
    for (const char* name : {"H2", "H2", "O2"}) {
        Click(name);
        Command("reagent").trigger();
    }
    for (const char* name : {"H2O", "H2O"}) {
        Click(name);
        Command("product").trigger();
    }
    ASSERT_TRUE(reaction.ShownBalanced());
    EXPECT_FALSE(chart.isVisible());
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
    QTest::mouseClick(&reaction.UpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(chart.HasCurve());
    EXPECT_TRUE(chart.isVisible());
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_VALUES);
    EXPECT_FALSE(chart.isVisible());
    // Back on Reactions, the curve it kept shows again.
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
    EXPECT_TRUE(chart.isVisible());

    // A window in front on its species list hides it; the tabs of a window behind do nothing.
    CChildFrame* first = m_child;
    Command("newWindow").trigger();
    CChildFrame* second = m_frame->ActiveChild();
    ASSERT_NE(second, first);
    EXPECT_FALSE(chart.isVisible());
    first->Tabs().setCurrentIndex(CChildFrame::TAB_LOG);
    first->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
    EXPECT_FALSE(chart.isVisible());
    Activate(first);
    EXPECT_TRUE(chart.isVisible());
}

// Only Properties depends on where the focus is; a move of the focus reads no other command.
TEST_F(Commands, MovingTheFocusReadsOnlyProperties) {
    QAction& properties = Command("properties");
    QAction& copy = Command("copy");
    Click("CH4");
    ASSERT_TRUE(copy.isEnabled());
    ASSERT_FALSE(properties.isEnabled());
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    // Set by hand, as no command would: a full read of the window would enable it again.
    copy.setEnabled(false);
    m_child->EnthalpyPlot().setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return properties.isEnabled(); }, 5000));
    List().setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !properties.isEnabled(); }, 5000));
    EXPECT_FALSE(copy.isEnabled());
}

}  // namespace
