// morvane: the desktop viewer.
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <optional>

#include "BuildConfig.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesEntry.h"
#include "plots/ReactionView.h"

#include "ui/CheckDatabaseDlg.h"
#include "ui/ChildFrame.h"
#include "ui/CommandLine.h"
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
    // Read before the application object exists: it needs a display, the help, the version and
    // a usage error do not.
    CCommandLine options;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<CCommandLine::Answer> answer = options.Read(arguments)) {
        std::fputs(answer->out.toLocal8Bit().constData(), stdout);
        std::fputs(answer->err.toLocal8Bit().constData(), stderr);
        return answer->status;
    }

    EnsurePictures();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Selvik Software");
    QApplication::setApplicationName("Morvane");
    QApplication::setApplicationVersion(MORVANE_VERSION);
    QApplication::setWindowIcon(QIcon::fromTheme("morvane", QIcon(":/morvane.svg")));
    CSplashWnd::EnableSplashScreen(!options.IsSet(options.nosplash) ||
                                   options.IsSet(options.splashScreenshot));

    QtUserDialogs dialogs;
    CMorvaneApp app(dialogs);
    const QStringList files = options.Files();
    // A picture run starts its own viewer: handing over would leave it nothing to draw.
    const bool pictureRun =
        options.IsSet(options.screenshot) || options.IsSet(options.splashScreenshot);
    if (!app.InitInstance(
            files.isEmpty() ? QString() : files.first(),
            pictureRun ? CMorvaneApp::StartMode::Alone : CMorvaneApp::StartMode::Shared))
        return 0;
    if (options.IsSet(options.splashScreenshot)) {
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->grab().save(options.Value(options.splashScreenshot));
        if (!options.IsSet(options.screenshot))
            QTimer::singleShot(0, &application, &QApplication::quit);
    }
    if (options.IsSet(options.showPlugins)) app.MainFrame()->Action("plugins").trigger();
    // The modes act on the species of the file given: they start when its load has ended, and a
    // load that failed ends the run (the user was told why by the load). A picture is taken
    // after them, of whatever the window then shows.
    StartModes modes;
    modes.windows = options.Value(options.windows).toInt();
    modes.filterOptions = options.IsSet(options.filterOptions);
    modes.check = options.IsSet(options.check);
    modes.select = options.Value(options.select).split(',', Qt::SkipEmptyParts);
    modes.tab = options.IsSet(options.tab) ? options.Value(options.tab).toInt() : -1;
    modes.temperature = options.Value(options.temperature);
    modes.reaction = options.Value(options.reaction);
    modes.dependence = options.Value(options.dependence);
    QStringList named;
    for (const QCommandLineOption* option :
         {&options.check, &options.windows, &options.filterOptions, &options.select, &options.tab,
          &options.temperature, &options.reaction})
        if (options.IsSet(*option)) named << "--" + option->names().first();
    const QString picture = options.Value(options.screenshot);
    const bool fileGiven = !files.isEmpty();
    if (!named.isEmpty() || options.IsSet(options.screenshot)) {
        CMainFrame& frame = *app.MainFrame();
        // Without a window manager "maximized" means nothing: the window takes the screen.
        if (options.IsSet(options.screenshot))
            frame.setGeometry(frame.screen()->availableGeometry());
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
