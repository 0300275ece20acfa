// Selecting every species of a large database in the viewer's window, and deselecting them
// again: the three plots and the exact values follow the selection. Runs on the offscreen platform
// with the chart library of the build tree; the databases are made up here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <string>

#include "ScratchHome.h"
#include "SilentDialogs.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "plots/CurvexLibrary.h"
#include "plots/IUserDialogs.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

// count species of different ranges, some reaching 20,000 K as in NASA CEA.
QString WriteDatabase(const QTemporaryDir& dir, int count) {
    std::string text;
    char line[128];
    for (int i = 0; i < count; ++i) {
        const double tmax = i % 7 == 0 ? 20000.0 : 3000.0 + (i % 5) * 500.0;
        std::snprintf(line, sizeof line,
                      "S%07d          T 1/99C   1H   4          G   %7.3f%10.3f 1000.00      1\n",
                      i, 200.0 + i % 150, tmax);
        text += line;
        std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n",
                      1.8 + i * 1e-5, 9.5e-03, -3.3e-06, 5.2e-10, -3.0e-14);
        text += line;
        std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n",
                      -1.0706e+04 + i, 1.55e+01, 4.2, -3.0e-03, 3.0e-05);
        text += line;
        std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n",
                      -2.5e-08, 7.0e-12, -1.02e+04 + i, -9.7e-01);
        text += line;
    }
    text += "END\n";
    const QString path = dir.filePath(QString("bench%1.dat").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(text.c_str(), static_cast<qint64>(text.size()));
    return path;
}

// The viewer's window on a database of count species, its list filled.
struct SelectionWindow {
    QTemporaryDir dir;
    SilentDialogs dialogs;
    CSpeciesDBEx clipboard;
    CMainFrame frame{dialogs, clipboard};
    CChildFrame* child = nullptr;

    bool Open(int count) {
        const QString path = WriteDatabase(dir, count);
        frame.resize(1280, 900);
        frame.show();
        if (path.isEmpty() || !frame.OpenFile(path)) return false;
        child = frame.ActiveChild();
        while (child->SpeciesList().Model().rowCount() != count) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return true;
    }
    ~SelectionWindow() {
        if (child) child->SpeciesList().clearSelection();
        frame.close();
    }
};

// Every iteration does @p prepare untimed, then @p timed, each with the events it causes (the
// plots repaint there).
template <class Prepare, class Timed>
void TimeSelectionChange(benchmark::State& state, Prepare prepare, Timed timed) {
    const int count = static_cast<int>(state.range(0));
    SelectionWindow window;
    if (!window.Open(count)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    CSpecieListView& list = window.child->SpeciesList();
    for (auto _ : state) {
        state.PauseTiming();
        prepare(list);
        QApplication::processEvents();
        state.ResumeTiming();
        timed(list);
        QApplication::processEvents();
    }
    state.counters["selected"] =
        static_cast<double>(window.child->Document().GetSelection().size());
}

// Every iteration selects all; the deselect between them is not timed.
void BM_SelectAll(benchmark::State& state) {
    TimeSelectionChange(
        state, [](CSpecieListView& list) { list.clearSelection(); },
        [](CSpecieListView& list) { list.selectAll(); });
}

// Every iteration deselects all after a select-all, which is not timed: a deselect of all should
// cost what the select-all costs.
void BM_DeselectAll(benchmark::State& state) {
    TimeSelectionChange(
        state, [](CSpecieListView& list) { list.selectAll(); },
        [](CSpecieListView& list) { list.clearSelection(); });
}

}  // namespace

BENCHMARK(BM_SelectAll)
    ->Arg(2020)
    ->Arg(5000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeselectAll)
    ->Arg(2020)
    ->Arg(5000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto home = UseScratchHome();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Selvik Software");
    QApplication::setApplicationName("MorvaneBench");
    CCurvexLibrary::SetLibraryPath(MORVANE_CURVEX_LIBRARY_PATH);
    if (!CCurvexLibrary::Load()) {
        std::fprintf(stderr, "chart library not loaded: %s\n",
                     CCurvexLibrary::ErrorText().toStdString().c_str());
        return 1;
    }
    AppSettings::Read();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
