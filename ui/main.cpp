// morvane: the desktop viewer.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/QtUserDialogs.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Selvik Software");
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion("2.2");
    QApplication::setWindowIcon(QIcon(":/morvane.svg"));

    QCommandLineParser parser;
    parser.setApplicationDescription("Viewer for thermodynamic databases of chemical species.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("file", "Database to open.");
    QCommandLineOption screenshot("screenshot",
                                  "Save a picture of the window to FILE after a few seconds, "
                                  "then quit.",
                                  "FILE");
    parser.addOption(screenshot);
    parser.process(application);

    QtUserDialogs dialogs;
    CMorvaneApp app(dialogs);
    const QStringList files = parser.positionalArguments();
    if (!app.InitInstance(files.isEmpty() ? QString() : files.first())) return 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(3000, &application, [&app, path] {
            app.MainFrame()->grab().save(path);
            QApplication::quit();
        });
    }
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
