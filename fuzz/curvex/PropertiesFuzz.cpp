// Feeds arbitrary bytes to the properties file reader, paints whatever chart results, and
// checks that what the chart then writes reads back to the same bytes.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Graph.h"
#include "GraphException.h"
#include "PropertiesReader.h"
#include "PropertiesWriter.h"
#include "curvex/IGrapherNotifier.h"

namespace {

class SilentNotifier : public IGrapherNotifier {
public:
    void ShowMessage(std::uintptr_t, const char*, const char*) override {}
};

void addSampleProfiles(Graph& graph) {
    const double x[] = {0.5, 2, 40, 300, 1000};
    const double y[] = {-3, 0, 7.5, 12, 1e4};
    graph.setData(graph.addProfile("sample", 0x0000FF), x, y, 5);
    graph.setData(graph.addProfile("", 0x00FF00), y, x, 5);
}

}  // namespace

// Fonts are looked up by name and cached by fontconfig and Qt for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int applicationArgc = *argc;
    static QGuiApplication application(applicationArgc, *argv);
    static SilentNotifier notifier;
    CurvexSetNotifier(&notifier);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Graph graph;
    addSampleProfiles(graph);
    try {
        PropertiesReader::apply(graph, std::string(reinterpret_cast<const char*>(data), size));
    } catch (const GraphException&) {
        // Bad content: the fields read so far stay, and the chart must still draw.
    }
    graph.totalRect() = {0, 0, 320, 240};
    QImage image(320, 240, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        graph.paint(painter, QFont());
    }
    const std::string written = PropertiesWriter::write(graph);
    Graph reread;
    PropertiesReader::apply(reread, written);
    if (PropertiesWriter::write(reread) != written) std::abort();
    return 0;
}
