/*
 * Opens one database in a real CMainFrame for each test, with FakeDialogs answering in place of
 * message boxes. SetUp runs BeforeFrame, reads the settings, shows the window and waits until the
 * list holds 53 rows. The helpers then find and select rows by name through the list's model, and
 * they need m_child, which is set only after OpenFile.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>

#include <filesystem>
#include <memory>

#include "FakeDialogs.h"
#include "WaitFor.h"
#include "engine/SpeciesDBEx.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

// gri30 opened through the real main window, as a person would: the fixture of the widget tests.
class GriFrameTest : public ::testing::Test {
protected:
    static QString GriPath() { return MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat"; }

    void SetUp() override {
        if (!std::filesystem::exists(GriPath().toStdString()))
            GTEST_SKIP() << "public databases not present";
        BeforeFrame();
        if (HasFatalFailure()) return;
        CMorvaneApp::ReadSettings();
        m_frame = std::make_unique<CMainFrame>(m_dialogs, m_clipboard);
        m_frame->resize(1000, 700);
        m_frame->show();
        ASSERT_TRUE(m_frame->OpenFile(GriPath()));
        m_child = m_frame->ActiveChild();
        ASSERT_NE(m_child, nullptr);
        ASSERT_TRUE(WaitFor([this] { return List().Model().rowCount() == 53; }));
    }
    void TearDown() override {
        // A skipped test leaves SetUp before the window exists, so m_frame can be null here.
        if (m_frame) m_frame->close();
        m_frame.reset();
    }
    // Whatever a suite needs before the window exists.
    virtual void BeforeFrame() {}

    CSpecieListView& List() { return m_child->SpeciesList(); }
    QString Name(int row) { return List().Model().index(row, 0).data().toString(); }
    int RowNamed(const QString& name) {
        for (int row = 0; row < List().Model().rowCount(); ++row)
            if (Name(row) == name) return row;
        return -1;
    }
    // Works on the selection model without mouse events, and adds to or takes from the present
    // selection instead of replacing it.
    void Select(const QString& name, bool on = true) {
        List().selectionModel()->select(
            List().Model().index(RowNamed(name), 0),
            (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                QItemSelectionModel::Rows);
        QApplication::processEvents();
    }

    FakeDialogs m_dialogs;
    CSpeciesDBEx m_clipboard;
    std::unique_ptr<CMainFrame> m_frame;
    CChildFrame* m_child = nullptr;
};
