// morvane: the desktop viewer.
#include <QApplication>
#include <QCommandLineParser>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

#include "BuildConfig.h"
#include "app/MorvaneDoc.h"
#include "app/ProcessHeap.h"
#include "engine/SpeciesEntry.h"
#include "plots/ReactionView.h"

#include "ui/CheckDatabaseDlg.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/Pictures.h"
#include "ui/QtUserDialogs.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/SplashWnd.h"
#include "ui/StartLoadWatch.h"
#include "ui/WindowPicture.h"

namespace {

// Puts "NAME[*COEFFICIENT],..." on one side of the reaction view.
void AddToReaction(CChildFrame& child, const QString& side, bool reagent) {
    CSpecieListView& list = child.SpeciesList();
    CReactionView& view = child.Reactions();
    for (const QString& term : side.split(',', Qt::SkipEmptyParts)) {
        const QString name = term.section('*', 0, 0).trimmed();
        const QString coefficient = term.section('*', 1, 1).trimmed();
        for (int row = 0; row < list.Model().rowCount(); ++row) {
            const SpeciesEntry* entry = list.Model().EntryAt(row);
            if (QString::fromLatin1(entry->species->GetName().c_str()) != name) continue;
            view.AddSpecies(entry, reagent);
            QTreeWidget& rows = reagent ? view.Reagents() : view.Products();
            if (!coefficient.isEmpty())
                rows.topLevelItem(rows.topLevelItemCount() - 1)->setText(0, coefficient);
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    ProcessHeap::PreferHugePages();
    EnsurePictures();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Selvik Software");
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion(MORVANE_VERSION);
    QApplication::setWindowIcon(QIcon::fromTheme("morvane", QIcon(":/morvane.svg")));

    QCommandLineParser parser;
    parser.setApplicationDescription("Viewer for thermodynamic databases of chemical species.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("file", "Database to open.");
    QCommandLineOption screenshot("screenshot",
                                  "Save a picture of the window to FILE after a few seconds, "
                                  "then quit; runs on its own beside a running viewer.",
                                  "FILE");
    parser.addOption(screenshot);
    QCommandLineOption select("select", "Select the species NAMES (comma-separated) once loaded.",
                              "NAMES");
    QCommandLineOption tab("tab", "Show tab N (0 to 4) of the document window.", "N");
    QCommandLineOption temperature("temperature",
                                   "Switch to trace mode and place the markers at T kelvin.", "T");
    QCommandLineOption reaction("reaction",
                                "Compose the reaction REAGENTS=PRODUCTS, each side a "
                                "comma-separated list of NAME[*COEFFICIENT].",
                                "REACTION");
    QCommandLineOption dependence("dependence", "Plot the dependence named TEXT.", "TEXT");
    QCommandLineOption check("check", "Check the database once loaded and show the findings.");
    parser.addOption(check);
    QCommandLineOption windows("windows", "Show the document in N windows, tiled.", "N");
    QCommandLineOption filterOptions("filter-options", "Open the filter options dialog.");
    parser.addOption(windows);
    parser.addOption(filterOptions);
    parser.addOption(select);
    parser.addOption(tab);
    parser.addOption(temperature);
    parser.addOption(reaction);
    parser.addOption(dependence);
    QCommandLineOption nosplash("nosplash", "Start without the splash window.");
    QCommandLineOption splashShot("splash-screenshot",
                                  "Save a picture of the splash window to FILE once the plug-ins "
                                  "are loaded.",
                                  "FILE");
    QCommandLineOption showPlugins("show-plugins", "Open the plug-in list.");
    parser.addOption(nosplash);
    parser.addOption(splashShot);
    parser.addOption(showPlugins);
    parser.process(application);
    CSplashWnd::EnableSplashScreen(!parser.isSet(nosplash) || parser.isSet(splashShot));

    QtUserDialogs dialogs;
    CMorvaneApp app(dialogs);
    const QStringList files = parser.positionalArguments();
    // A picture run starts its own viewer: handing over would leave it nothing to draw.
    const bool pictureRun = parser.isSet(screenshot) || parser.isSet(splashShot);
    if (!app.InitInstance(
            files.isEmpty() ? QString() : files.first(),
            pictureRun ? CMorvaneApp::StartMode::Alone : CMorvaneApp::StartMode::Shared))
        return 0;
    if (parser.isSet(splashShot)) {
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->grab().save(parser.value(splashShot));
        if (!parser.isSet(screenshot)) QTimer::singleShot(0, &application, &QApplication::quit);
    }
    if (parser.isSet(showPlugins)) app.MainFrame()->Action("plugins").trigger();
    // These act on the species of the file given: they start when its load has ended, and a
    // load that failed ends the run (the user was told why by the load).
    if (parser.isSet(check) || parser.isSet(windows) || parser.isSet(filterOptions)) {
        const int count = parser.value(windows).toInt();
        const bool dialog = parser.isSet(filterOptions);
        const bool checking = parser.isSet(check);
        QStringList modes;
        for (const QCommandLineOption* option : {&check, &windows, &filterOptions})
            if (parser.isSet(*option)) modes << "--" + option->names().first();
        auto* watch = new CStartLoadWatch(*app.MainFrame(), &application);
        QObject::connect(
            watch, &CStartLoadWatch::Loaded, &application,
            [&app, count, dialog, checking](CChildFrame* child) {
                CMainFrame& frame = *app.MainFrame();
                for (int i = 1; i < count; ++i) frame.Action("newWindow").trigger();
                if (count > 1) frame.Action("tile").trigger();
                if (dialog) frame.Action("filterOptions").trigger();
                if (!checking) return;
                // On the window the user sees: the last of the new ones.
                CChildFrame* active = frame.ActiveChild();
                CCheckDatabaseDlg* found = CCheckDatabaseDlg::ShowFor(active ? *active : *child);
                const QRect area = frame.geometry();
                found->move(area.center() - found->rect().center() + QPoint(0, area.height() / 5));
            });
        QObject::connect(watch, &CStartLoadWatch::Failed, &application,
                         [modes](const QString& reason) {
                             std::fprintf(stderr, "morvane: %s: %s\n",
                                          modes.join(", ").toLocal8Bit().constData(),
                                          reason.toLocal8Bit().constData());
                             QApplication::exit(1);
                         });
    }
    if (parser.isSet(select) || parser.isSet(tab) || parser.isSet(reaction)) {
        const QStringList names = parser.value(select).split(',', Qt::SkipEmptyParts);
        const int index = parser.value(tab).toInt();
        const QString marker = parser.value(temperature);
        const QString equation = parser.value(reaction);
        const QString plotted = parser.value(dependence);
        QTimer::singleShot(1500, &application, [&app, names, index, marker, equation, plotted] {
            CChildFrame* child = app.MainFrame()->ActiveChild();
            if (!child) return;
            CSpecieListView& list = child->SpeciesList();
            for (int row = 0; row < list.Model().rowCount(); ++row)
                if (names.contains(list.Model().index(row, 0).data().toString()))
                    list.selectionModel()->select(
                        list.Model().index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            child->Tabs().setCurrentIndex(index);
            if (!marker.isEmpty()) {
                child->Document().ChangeSelectionMode(1);
                child->Document().SetCurrentTemperature(marker.toDouble(), nullptr, true);
            }
            if (!equation.isEmpty()) {
                AddToReaction(*child, equation.section('=', 0, 0), true);
                AddToReaction(*child, equation.section('=', 1, 1), false);
                CReactionView& view = child->Reactions();
                const QList<QListWidgetItem*> found =
                    view.DependenceList().findItems(plotted, Qt::MatchExactly);
                if (!found.isEmpty()) view.DependenceList().setCurrentItem(found.first());
                view.UpdateDependences();
            }
            app.MainFrame()->UpdateCommands();
        });
    }
    if (parser.isSet(screenshot)) {
        // Without a window manager "maximized" means nothing: the window takes the screen.
        app.MainFrame()->setGeometry(app.MainFrame()->screen()->availableGeometry());
        const QString path = parser.value(screenshot);
        QTimer::singleShot(3000, &application, [&app, path] {
            app.MainFrame()->UpdateCommands();
            WindowPicture(*app.MainFrame()).save(path);
            QApplication::quit();
        });
    }
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
