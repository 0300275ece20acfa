// morvane: the desktop viewer.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <QTabWidget>

#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/QtUserDialogs.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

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
    QCommandLineOption select("select", "Select the species NAMES (comma-separated) once loaded.",
                              "NAMES");
    QCommandLineOption tab("tab", "Show tab N (0 to 4) of the document window.", "N");
    parser.addOption(select);
    parser.addOption(tab);
    parser.process(application);

    QtUserDialogs dialogs;
    CMorvaneApp app(dialogs);
    const QStringList files = parser.positionalArguments();
    if (!app.InitInstance(files.isEmpty() ? QString() : files.first())) return 0;
    if (parser.isSet(select) || parser.isSet(tab)) {
        const QStringList names = parser.value(select).split(',', Qt::SkipEmptyParts);
        const int index = parser.value(tab).toInt();
        QTimer::singleShot(1500, &application, [&app, names, index] {
            CChildFrame* child = app.MainFrame()->ActiveChild();
            if (!child) return;
            CSpecieListView& list = child->SpeciesList();
            for (int row = 0; row < list.Model().rowCount(); ++row)
                if (names.contains(list.Model().index(row, 0).data().toString()))
                    list.selectionModel()->select(
                        list.Model().index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            child->Tabs().setCurrentIndex(index);
        });
    }
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(3000, &application, [&app, path] {
            app.MainFrame()->UpdateCommands();
            app.MainFrame()->grab().save(path);
            QApplication::quit();
        });
    }
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
