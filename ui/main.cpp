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

/// @brief What the command line asks of the window once the database is loaded.
struct StartModes {
    int windows = 0;
    bool filterOptions = false;
    bool check = false;
    QStringList select;
    int tab = -1;
    QString temperature;
    QString reaction;
    QString dependence;
};

/// @brief A picture run that waits longer than this for its load (a question nobody answers)
/// takes its picture of the window as it is.
constexpr int kPictureRunLimitMs = 30000;

void RunStartModes(CMainFrame& frame, CChildFrame& loaded, const StartModes& modes) {
    for (int i = 1; i < modes.windows; ++i) frame.Action("newWindow").trigger();
    if (modes.windows > 1) frame.Action("tile").trigger();
    // The window the user sees: the last of the new ones.
    CChildFrame& child = frame.ActiveChild() ? *frame.ActiveChild() : loaded;
    CSpecieListView& list = child.SpeciesList();
    for (int row = 0; row < list.Model().rowCount() && !modes.select.isEmpty(); ++row)
        if (modes.select.contains(list.Model().index(row, 0).data().toString()))
            list.selectionModel()->select(list.Model().index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (modes.tab >= 0) child.Tabs().setCurrentIndex(modes.tab);
    if (!modes.temperature.isEmpty()) {
        child.Document().ChangeSelectionMode(1);
        child.Document().SetCurrentTemperature(modes.temperature.toDouble(), nullptr, true);
    }
    if (!modes.reaction.isEmpty()) {
        AddToReaction(child, modes.reaction.section('=', 0, 0), true);
        AddToReaction(child, modes.reaction.section('=', 1, 1), false);
        CReactionView& view = child.Reactions();
        const QList<QListWidgetItem*> found =
            view.DependenceList().findItems(modes.dependence, Qt::MatchExactly);
        if (!found.isEmpty()) view.DependenceList().setCurrentItem(found.first());
        view.UpdateDependences();
    }
    if (modes.filterOptions) frame.Action("filterOptions").trigger();
    if (modes.check) {
        CCheckDatabaseDlg* found = CCheckDatabaseDlg::ShowFor(child);
        const QRect area = frame.geometry();
        found->move(area.center() - found->rect().center() + QPoint(0, area.height() / 5));
    }
    frame.UpdateCommands();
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
                                  "Save a picture of the window to FILE once the file has "
                                  "loaded and the other options acted, then quit; runs on its "
                                  "own beside a running viewer.",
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
    // The modes act on the species of the file given: they start when its load has ended, and a
    // load that failed ends the run (the user was told why by the load). A picture is taken
    // after them, of whatever the window then shows.
    StartModes modes;
    modes.windows = parser.value(windows).toInt();
    modes.filterOptions = parser.isSet(filterOptions);
    modes.check = parser.isSet(check);
    modes.select = parser.value(select).split(',', Qt::SkipEmptyParts);
    modes.tab = parser.isSet(tab) ? parser.value(tab).toInt() : -1;
    modes.temperature = parser.value(temperature);
    modes.reaction = parser.value(reaction);
    modes.dependence = parser.value(dependence);
    QStringList named;
    for (const QCommandLineOption* option :
         {&check, &windows, &filterOptions, &select, &tab, &temperature, &reaction})
        if (parser.isSet(*option)) named << "--" + option->names().first();
    const QString picture = parser.value(screenshot);
    const bool fileGiven = !files.isEmpty();
    if (!named.isEmpty() || parser.isSet(screenshot)) {
        CMainFrame& frame = *app.MainFrame();
        // Without a window manager "maximized" means nothing: the window takes the screen.
        if (parser.isSet(screenshot)) frame.setGeometry(frame.screen()->availableGeometry());
        const auto takePicture = [&frame, picture](int status) {
            frame.UpdateCommands();
            WindowPicture(frame).save(picture);
            QApplication::exit(status);
        };
        auto* watch = new CStartLoadWatch(frame, &application);
        QObject::connect(watch, &CStartLoadWatch::Loaded, &application,
                         [&frame, modes, picture, takePicture](CChildFrame* child) {
                             RunStartModes(frame, *child, modes);
                             // Once the layouts the modes caused have settled.
                             if (!picture.isEmpty())
                                 QTimer::singleShot(0, &frame, [takePicture] { takePicture(0); });
                         });
        QObject::connect(watch, &CStartLoadWatch::Failed, &application,
                         [named, picture, takePicture, fileGiven](const QString& reason) {
                             // A picture of the viewer without a file is a picture all the same.
                             if (named.isEmpty() && !picture.isEmpty()) {
                                 takePicture(fileGiven ? 1 : 0);
                                 return;
                             }
                             std::fprintf(stderr, "morvane: %s: %s\n",
                                          named.join(", ").toLocal8Bit().constData(),
                                          reason.toLocal8Bit().constData());
                             QApplication::exit(1);
                         });
        if (!picture.isEmpty()) {
            // Nobody answers a question in a picture run: it ends with the window as it is.
            QTimer::singleShot(kPictureRunLimitMs, &application, [takePicture] {
                std::fprintf(stderr, "morvane: --screenshot: the load did not end within %d s\n",
                             kPictureRunLimitMs / 1000);
                takePicture(1);
            });
        }
    }
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
