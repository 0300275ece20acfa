// The viewer opening the large database, as a whole cold process: from the Open command to the
// filled species list drawn on the screen. One iteration; run it alone for a cold figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fstream>

#include "BenchDatabase.h"
#include "SilentDialogs.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "plots/IUserDialogs.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

void BM_OpenAndList(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("big.dat");
    std::ofstream(path.toStdString(), std::ios::binary) << BenchDatabaseText();
    AppSettings::Read();
    for (auto _ : state) {
        SilentDialogs dialogs;
        CSpeciesDBEx clipboard;
        CMainFrame frame(dialogs, clipboard);
        frame.resize(1000, 700);
        frame.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        frame.OpenFile(path);
        CChildFrame* child = frame.ActiveChild();
        QSignalSpy finished(&child->Document(), &CMorvaneDoc::LoadFinished);
        if (!finished.wait(60000)) state.SkipWithError("the load did not end");
        child->SpeciesList().viewport()->repaint();
        state.SetIterationTime(timer.elapsed() / 1000.0);
        state.counters["rows"] = child->SpeciesList().Model().rowCount();
        frame.close();
    }
}

}  // namespace

BENCHMARK(BM_OpenAndList)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
