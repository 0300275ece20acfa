// The viewer's memory over a document's life, as a whole process: the large database opened
// through the main window, reloaded, and closed. The heap in use tells what the viewer holds;
// the resident set tells what the system sees of it. One iteration; run it alone.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "BenchDatabase.h"
#include "SilentDialogs.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "tests/HeapUse.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

constexpr int kReloads = 3;
constexpr double kMiB = 1024.0 * 1024.0;

struct Memory {
    double heap = 0;      // bytes in use
    double resident = 0;  // bytes resident

    static Memory Now() {
        return {static_cast<double>(HeapInUseBytes()), static_cast<double>(ResidentBytes())};
    }
};

// Waits for the document's load to end and draws the list, as the screen would; with
// @p everyTab, the log and the source text are looked at first.
bool FinishLoad(CChildFrame& child, bool everyTab) {
    QSignalSpy finished(&child.Document(), &CMorvaneDoc::LoadFinished);
    if (!child.Document().IsLoaded() && !finished.wait(120000)) return false;
    if (everyTab) {
        for (int tab : {CChildFrame::TAB_LOG, CChildFrame::TAB_SOURCE}) {
            child.Tabs().setCurrentIndex(tab);
            child.Tabs().currentWidget()->repaint();
            QApplication::processEvents();
        }
        child.Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);
    }
    child.SpeciesList().viewport()->repaint();
    QApplication::processEvents();
    return true;
}

// Argument 1: every tab of the document window is looked at after each load.
void BM_OpenReloadClose(benchmark::State& state) {
    const bool everyTab = state.range(0) != 0;
    QTemporaryDir folder;
    const QString path = folder.filePath("big.dat");
    // Written from a text made for the purpose and freed at once: the process holds no copy.
    std::ofstream(path.toStdString(), std::ios::binary) << MakeBenchDatabaseText(kBenchSpecies);
    AppSettings::Read();
    for (auto _ : state) {
        SilentDialogs dialogs;
        CSpeciesDBEx clipboard;
        CMainFrame frame(dialogs, clipboard);
        frame.resize(1000, 700);
        frame.show();
        QApplication::processEvents();
        const Memory empty = Memory::Now();

        frame.OpenFile(path);
        CChildFrame* child = frame.ActiveChild();
        if (!child || !FinishLoad(*child, everyTab)) {
            state.SkipWithError("the load did not end");
            break;
        }
        const int species = child->SpeciesList().Model().rowCount();
        const Memory opened = Memory::Now();

        Memory reloaded = opened;
        for (int i = 0; i < kReloads; ++i) {
            child->Document().OnReload();
            if (!FinishLoad(*child, everyTab)) {
                state.SkipWithError("a reload did not end");
                break;
            }
            reloaded = Memory::Now();
        }

        QPointer<CMorvaneDoc> document = &child->Document();
        frame.findChild<QMdiArea*>()->closeAllSubWindows();
        if (!QTest::qWaitFor(
                [&] {
                    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return document.isNull();
                },
                10000)) {
            state.SkipWithError("the closed document did not go");
            break;
        }
        const Memory closed = Memory::Now();

        state.counters["species"] = species;
        state.counters["heap_empty_MiB"] = empty.heap / kMiB;
        state.counters["rss_empty_MiB"] = empty.resident / kMiB;
        state.counters["heap_per_species_B"] = (opened.heap - empty.heap) / species;
        state.counters["rss_per_species_B"] = (opened.resident - empty.resident) / species;
        state.counters["heap_per_reload_MiB"] = (reloaded.heap - opened.heap) / kReloads / kMiB;
        state.counters["rss_per_reload_MiB"] =
            (reloaded.resident - opened.resident) / kReloads / kMiB;
        state.counters["heap_after_close_MiB"] = (closed.heap - empty.heap) / kMiB;
        state.counters["rss_after_close_MiB"] = (closed.resident - empty.resident) / kMiB;
        frame.close();
    }
}

}  // namespace

BENCHMARK(BM_OpenReloadClose)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
