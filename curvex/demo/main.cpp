// curvex-demo: one window with a chart of a few sample curves, driven only through IGrapher.
//
//   curvex-demo                    opens the window; click a curve or its legend entry to make
//                                  it blink, Tab walks the curves, M toggles the marker mode
//   curvex-demo --screenshot FILE  renders the window into a PNG file and exits
//   curvex-demo --properties-shots PREFIX
//                                  opens the properties dialog and saves each of its pages as
//                                  PREFIX-1.png to PREFIX-5.png, then exits
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "curvex/IGrapher.h"

namespace {

constexpr int kPoints = 200;

// Heat capacity-like curves over a temperature range, made up for the demonstration.
void addSamples(IGrapher& chart) {
    struct Sample {
        const char* name;
        std::uint32_t color;
        int type;
        double (*f)(double);
    };
    const Sample samples[] = {
        {"CH4", 0x0000C0, LT_SOLID, [](double t) { return 2.0 + 6.0 * (1 - std::exp(-t / 900)); }},
        {"CO2", 0xC06000, LT_SOLID, [](double t) { return 3.5 + 3.0 * (1 - std::exp(-t / 500)); }},
        {"H2O", 0x008000, LT_DASH, [](double t) { return 4.0 + 1.6 * std::log1p(t / 1000); }},
        {"O2", 0x800080, LT_DASHDOT, [](double t) { return 3.4 + 1.0 * (1 - std::exp(-t / 700)); }},
    };
    std::vector<double> x(kPoints);
    std::vector<double> y(kPoints);
    for (const Sample& s : samples) {
        std::int32_t key = 0;
        chart.AddProfile(s.name, s.color, &key);
        chart.SetProfileTemplate(key, 2, s.color, s.type, nullptr);
        for (int i = 0; i < kPoints; ++i) {
            x[i] = 300 + 2700.0 * i / (kPoints - 1);
            y[i] = s.f(x[i]);
        }
        chart.SetData(key, x.data(), y.data(), kPoints);
    }
}

// The demo's own keys: M switches between blinking and the marker line.
class DemoKeys : public QObject {
public:
    explicit DemoKeys(IGrapher& chart) : m_chart(chart) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_M) return false;
        int mode = SM_FLASH;
        m_chart.GetSelectionMode(&mode);
        m_chart.SetSelectionMode(mode == SM_FLASH ? SM_VERTICAL : SM_FLASH, nullptr);
        return true;
    }

private:
    IGrapher& m_chart;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Curvex demo"));
    window.resize(720, 460);
    window.show();

    IGrapher* chart = CurvexCreateGrapher();
    if (!chart || chart->Init(window.winId()) != S_OK || chart->Run() != S_OK) {
        std::fprintf(stderr, "curvex-demo: the chart could not be created\n");
        return 1;
    }
    chart->SetRedraw(0);
    chart->SetString(GI_TITLE, "Heat capacity of four gases");
    chart->SetString(GI_XLABEL, "Temperature, K");
    chart->SetString(GI_YLABEL, "Cp/R");
    chart->SetString(GI_XFORMAT, "%.0f");
    chart->SetString(GI_YFORMAT, "%.1f");
    chart->EnableItem(GI_LEGEND, 1);
    chart->SetValue(GI_LEGENDPOSITION, 1);
    chart->SetValue(GI_XGRIDTYPE, LT_DOT);
    chart->SetValue(GI_YGRIDTYPE, LT_DOT);
    addSamples(*chart);
    chart->SetRedraw(1);
    window.update();

    DemoKeys keys(*chart);
    window.installEventFilter(&keys);

    const QStringList args = app.arguments();
    const int shot = static_cast<int>(args.indexOf(QStringLiteral("--screenshot")));
    const int pages = static_cast<int>(args.indexOf(QStringLiteral("--properties-shots")));
    int result = 0;
    if (pages > 0 && pages + 1 < args.size()) {
        // The dialog is modal; its pages are photographed from inside its own event loop.
        const QString prefix = args.at(pages + 1);
        std::function<void()> photograph = [&] {
            auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* tabs = sheet ? sheet->findChild<QTabWidget*>() : nullptr;
            if (!tabs) {
                QTimer::singleShot(50, photograph);
                return;
            }
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                sheet->adjustSize();
                if (!sheet->grab().save(QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1)))
                    result = 1;
            }
            sheet->reject();
        };
        QTimer::singleShot(0, photograph);
        chart->RunPropertiesDialog();
    } else if (shot > 0 && shot + 1 < args.size()) {
        QTimer::singleShot(0, [&] {
            result = window.grab().save(args.at(shot + 1)) ? 0 : 1;
            app.quit();
        });
        app.exec();
    } else {
        result = app.exec();
    }
    window.removeEventFilter(&keys);
    chart->Shutdown();
    return result;
}
