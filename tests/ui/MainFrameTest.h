#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>

#include "FakeDialogs.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

// The real main window as a person meets it, with dialogs that answer for the person, a
// clipboard of its own and a folder for the files a test writes: the base of the widget tests
// that open databases.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        AppSettings::Read();
        m_frame = std::make_unique<CMainFrame>(m_dialogs, m_clipboard);
        m_frame->resize(1000, 700);
        m_frame->show();
    }
    void TearDown() override {
        if (m_frame) m_frame->close();
        m_frame.reset();
    }

    // For suites that need the window on the screen before they open anything.
    void WaitExposed() { ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get())); }
    // Writes @p text to a file of the test's folder; its path.
    QString Write(const QString& name, const std::string& text) {
        const QString path = m_dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }
    // Opens @p path through the window, as File > Open does, and waits until its load has ended
    // with @p rows rows in the list (any number when negative).
    void Open(const QString& path, int rows = -1) {
        ASSERT_TRUE(m_frame->OpenFile(path));
        m_child = m_frame->ActiveChild();
        ASSERT_NE(m_child, nullptr);
        CMorvaneDoc& document = m_child->Document();
        if (document.IsLoading() || !document.IsLoaded()) {
            QSignalSpy loaded(&document, &CMorvaneDoc::LoadFinished);
            ASSERT_TRUE(document.IsLoaded() || loaded.wait(30000));
        }
        if (rows >= 0) {
            ASSERT_EQ(List().Model().rowCount(), rows)
                << document.GetLogText() << m_dialogs.shown.join("\n").toStdString();
        }
    }

    CSpecieListView& List() { return m_child->SpeciesList(); }
    QString Name(int row) { return List().Model().index(row, 0).data().toString(); }
    int RowNamed(const QString& name) {
        for (int row = 0; row < List().Model().rowCount(); ++row)
            if (Name(row) == name) return row;
        return -1;
    }

    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    CSpeciesDBEx m_clipboard;
    std::unique_ptr<CMainFrame> m_frame;
    CChildFrame* m_child = nullptr;
};
