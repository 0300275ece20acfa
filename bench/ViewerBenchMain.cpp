// The main of the benchmarks that drive the real viewer window: an offscreen platform unless one
// is asked for, and settings kept apart from the user's.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ScratchHome.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto home = UseScratchHome();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Selvik Software");
    QApplication::setApplicationName("MorvaneBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
