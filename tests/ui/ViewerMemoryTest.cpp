// What the viewer holds over a document's life: the heap in use after reloads and after the last
// window closes, through the real main window. Leak checks, not limits of speed or size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "FakeDialogs.h"
#include "MainFrameTest.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "tests/HeapUse.h"
#include "tests/Sanitized.h"
#include "tests/engine/EngineFixtures.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

// Enough species that a load's log and records stand well above the heap's noise.
constexpr int kSpecies = 10000;

class ViewerMemory : public MainFrameTest {
protected:
    void SetUp() override {
#ifdef MORVANE_SANITIZED
        GTEST_SKIP() << "a sanitizer's allocator does not tell the heap in use";
#endif
        std::string text;
        for (int i = 0; i < kSpecies; ++i)
            text += ChemkinBlockNamed("S" + std::to_string(100000 + i));
        m_path = Write("many.dat", text + "END\n");
        MainFrameTest::SetUp();
        if (!HasFatalFailure()) WaitExposed();
    }

    // Waits for the load and draws the list, as the screen would.
    void WaitLoaded(CChildFrame& child) {
        if (!child.Document().IsLoaded()) {
            QSignalSpy finished(&child.Document(), &CMorvaneDoc::LoadFinished);
            ASSERT_TRUE(finished.wait(30000));
        }
        child.SpeciesList().viewport()->repaint();
        QApplication::processEvents();
        ASSERT_EQ(child.SpeciesList().Model().rowCount(), kSpecies);
    }
    void Reload(CChildFrame& child) {
        m_frame->Action("reload").trigger();
        ASSERT_TRUE(child.Document().IsLoading());
        WaitLoaded(child);
    }

    QString m_path;
};

}  // namespace

TEST_F(ViewerMemory, ReloadsDoNotGrowTheHeapAndClosingFreesIt) {
    const std::size_t empty = HeapInUseBytes();
    ASSERT_TRUE(m_frame->OpenFile(m_path));
    CChildFrame* child = m_frame->ActiveChild();
    ASSERT_NE(child, nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitLoaded(*child));
    // Every view shown once, so that each holds what it shows.
    for (int tab : {CChildFrame::TAB_LOG, CChildFrame::TAB_SOURCE, CChildFrame::TAB_SPECIES}) {
        child->Tabs().setCurrentIndex(tab);
        QApplication::processEvents();
    }
    ASSERT_NO_FATAL_FAILURE(Reload(*child));
    const std::size_t reloaded = HeapInUseBytes();
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(Reload(*child));
    const std::size_t after = HeapInUseBytes();
    // The log keeps up to its limit of the earlier loads' lines; nothing else may stay behind.
    const std::size_t margin = CMorvaneDoc::kEarlierLogLimit + (std::size_t(512) << 10);
    EXPECT_LT(after, reloaded + margin)
        << "four reloads left " << (after - reloaded) / 1024 << " KiB more in use";

    QPointer<CMorvaneDoc> document = &child->Document();
    m_frame->Action("close").trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return document.isNull(); }, 10000));
    const std::size_t closed = HeapInUseBytes();
    EXPECT_LT(closed, empty + (std::size_t(1) << 20))
        << (closed - empty) / 1024 << " KiB more in use than before the open";
}
