/*
 * Loads the chart library at run time and forwards calls to the functions resolved from it. Load
 * tries the candidate paths in order until a file both loads and has CurvexCreateGrapher, and
 * keeps the outcome in one LibraryState for the whole program. Creating a chart, rounding a range,
 * setting a notifier and asking for the error text run Load first, so no set-up call is needed.
 */
#include "plots/CurvexLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPainter>
#include <QWidget>

#include <memory>

#include "BuildConfig.h"
#include "curvex/IGrapher.h"

namespace {

// QT_LOGGING_RULES="morvane.curvex.info=true" tells where the library was loaded from.
Q_LOGGING_CATEGORY(lcCurvex, "morvane.curvex", QtWarningMsg)

using CreateFunction = IGrapher* (*)();
using NotifierFunction = void (*)(IGrapherNotifier*);
using RoundFunction = void (*)(double*, double*);

struct LibraryState {
    QString firstPath;
    bool tried = false;
    std::unique_ptr<QLibrary> library;
    CreateFunction create = nullptr;
    NotifierFunction setNotifier = nullptr;
    RoundFunction roundRange = nullptr;
    QString error;
};

// A function-local static is built at the first call, so the state is ready however early in the
// program it is asked for.
LibraryState& State() {
    static LibraryState state;
    return state;
}

QStringList Candidates() {
    QStringList paths;
    const LibraryState& state = State();
    if (!state.firstPath.isEmpty()) paths << state.firstPath;
    const QString fromEnvironment = qEnvironmentVariable("MORVANE_CURVEX_LIBRARY");
    if (!fromEnvironment.isEmpty()) paths << fromEnvironment;
    // Qt knows the program's folder only once the application object exists, so the first Load
    // must come after that.
    const QDir program(QCoreApplication::applicationDirPath());
    paths << program.filePath(MORVANE_CURVEX_FILE_NAME)
          << program.filePath("../curvex/" MORVANE_CURVEX_FILE_NAME)
          << QDir::cleanPath(program.filePath(MORVANE_BIN_TO_LIBDIR "/" MORVANE_CURVEX_FILE_NAME));
#ifdef MORVANE_INSTALL_LIBDIR
    paths << QDir(MORVANE_INSTALL_LIBDIR).filePath(MORVANE_CURVEX_FILE_NAME);
#endif
    return paths;
}

}  // namespace

void CCurvexLibrary::SetLibraryPath(const QString& path) {
    LibraryState& state = State();
    state.firstPath = path;
    // A failed search may be tried again with the new place; a loaded library stays.
    if (!state.create) state.tried = false;
}

bool CCurvexLibrary::Load() {
    LibraryState& state = State();
    if (state.tried) return state.create != nullptr;
    // Set before the search, so that a failed one is remembered too and later calls return at once
    // instead of probing the disk again.
    state.tried = true;
    QStringList failures;
    for (const QString& path : Candidates()) {
        // A path without a file is passed over silently; only files that exist but cannot be used
        // add a line to the failures.
        if (!QFile::exists(path)) continue;
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            failures << library->errorString();
            continue;
        }
        auto create = reinterpret_cast<CreateFunction>(library->resolve("CurvexCreateGrapher"));
        if (!create) {
            failures << path + ": no CurvexCreateGrapher";
            library->unload();
            continue;
        }
        state.create = create;
        // These two may resolve to null without failing the load: SetNotifier then does nothing
        // and RoundRange leaves its values as they are.
        state.setNotifier =
            reinterpret_cast<NotifierFunction>(library->resolve("CurvexSetNotifier"));
        state.roundRange = reinterpret_cast<RoundFunction>(library->resolve("CurvexRoundRange"));
        // The library stays loaded for the life of the process: charts may outlive any owner.
        state.library = std::move(library);
        // An earlier search that failed may have left its text here, before SetLibraryPath allowed
        // this one.
        state.error.clear();
        qCInfo(lcCurvex).noquote() << "Chart library loaded from" << path;
        return true;
    }
    state.error = failures.isEmpty() ? QStringLiteral(MORVANE_CURVEX_FILE_NAME " was not found")
                                     : failures.join('\n');
    qCWarning(lcCurvex).noquote() << "No charts:" << state.error;
    return false;
}

IGrapher* CCurvexLibrary::CreateGrapher() {
    return Load() ? State().create() : nullptr;
}

void CCurvexLibrary::SetNotifier(IGrapherNotifier* notifier) {
    if (Load() && State().setNotifier) State().setNotifier(notifier);
}

void CCurvexLibrary::RoundRange(double& minimum, double& maximum) {
    if (Load() && State().roundRange) State().roundRange(&minimum, &maximum);
}

QString CCurvexLibrary::ErrorText() {
    // The search has to run first, or an empty text could mean that nothing was tried yet.
    Load();
    return State().error;
}

void CCurvexLibrary::PaintMissing(QWidget& host, QPainter& painter) {
    painter.fillRect(host.rect(), host.palette().base());
    painter.setPen(host.palette().color(QPalette::Text));
    painter.drawText(
        host.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
        QStringLiteral("No chart: the chart library could not be loaded.\n%1").arg(ErrorText()));
}
