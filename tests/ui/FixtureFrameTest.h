#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "FakeDialogs.h"
#include "MainFrameTest.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

// The widget tests' own database opened through the real main window, as a person would.
// The captions of the document windows, in the order of the window area.
inline QStringList WindowTitles(CMainFrame& frame) {
    QStringList titles;
    for (QMdiSubWindow* window : frame.findChild<QMdiArea*>()->subWindowList())
        titles << window->windowTitle();
    return titles;
}

class FixtureFrameTest : public MainFrameTest {
protected:
    static constexpr int kSpecies = 12;
    static QString FixturePath() { return MORVANE_TEST_DATA_DIR "/viewer.dat"; }

    void SetUp() override {
        BeforeFrame();
        if (HasFatalFailure()) return;
        MainFrameTest::SetUp();
        if (HasFatalFailure()) return;
        WaitExposed();
        if (HasFatalFailure()) return;
        Open(m_path, m_count);
    }
    // Whatever a suite needs before the window exists (another database among them).
    virtual void BeforeFrame() {}
    QString m_path = FixturePath();
    int m_count = kSpecies;

    // A click on the row's name with Ctrl held, as a person adds a row to the selection or
    // takes it out.
    void Select(const QString& name, bool on = true) {
        const QModelIndex index = List().Model().index(RowNamed(name), 0);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        if (List().selectionModel()->isSelected(index) == on) return;
        List().scrollTo(index);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::ControlModifier,
                          List().visualRect(index).center());
        ASSERT_EQ(List().selectionModel()->isSelected(index), on) << name.toStdString();
    }
    // A click on a column header.
    void ClickHeader(int column) {
        QHeaderView& header = *List().horizontalHeader();
        const int x = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, header.height() / 2));
    }
};
