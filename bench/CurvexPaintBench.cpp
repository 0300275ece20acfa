// One repaint of a 600 x 400 chart holding 20 profiles of 1,000 points each: layout, the
// off-screen image and its copy to the target, as the host's paint event does it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "Graph.h"

namespace {

// main creates the Qt application and then lets the benchmark library run BM_RepaintChart with the
// legend's visible field at 0 and at 1. The chart is filled and the target image created before
// the timed loop, so each pass times only opening a painter and painting. The fill uses two
// coordinate buffers again for every profile.
constexpr int kProfiles = 20;
constexpr int kPoints = 1000;

void fill(Graph& graph) {
    std::vector<double> x(kPoints);
    std::vector<double> y(kPoints);
    for (int p = 0; p < kProfiles; ++p) {
        const int key = graph.addProfile("profile " + std::to_string(p), 0x1F3F7Fu * (p + 1));
        for (int i = 0; i < kPoints; ++i) {
            // Dividing by kPoints - 1 puts the last point exactly on the end of the range: i = 0
            // gives 300, i = 999 gives 3000.
            x[i] = 300.0 + 2700.0 * i / (kPoints - 1);
            y[i] = p + std::sin(x[i] / 300.0 + p) * 3.0;
        }
        graph.setData(key, x.data(), y.data(), kPoints);
    }
}

void BM_RepaintChart(benchmark::State& state) {
    Graph graph;
    graph.totalRect() = {0, 0, 600, 400};
    graph.legend().visible = static_cast<int>(state.range(0));
    fill(graph);
    QImage target(600, 400, QImage::Format_RGB32);
    const QFont font;
    for (auto _ : state) {
        QPainter painter(&target);
        graph.paint(painter, font);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_RepaintChart)->Arg(0)->Arg(1)->ArgName("legend")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform while QApplication is constructed, so this has to come first; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
