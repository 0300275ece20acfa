#include "ui/CommandLine.h"

#include <QFileInfo>

#include <array>

#include "BuildConfig.h"

namespace {

/// @brief A start option of the Qt toolkit, written -NAME or --NAME.
struct ToolkitOption {
    const char* name;
    bool valued;  ///< takes the next argument, or NAME=VALUE
};

// What QGuiApplication, QApplication and the X11 platform take from the command line. The
// viewer only steps over them: the application object reads them from argv itself.
constexpr std::array<ToolkitOption, 20> kToolkitOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
}};

/// @brief How many arguments from @p arguments[@p at] on make one toolkit option: 0 when it
/// is none.
int ToolkitOptionLength(const QStringList& arguments, int at) {
    QString word = arguments.at(at);
    if (word.startsWith("--")) word.remove(0, 1);
    if (!word.startsWith('-')) return 0;
    word.remove(0, 1);
    const int equals = word.indexOf('=');
    const QString name = equals < 0 ? word : word.left(equals);
    for (const ToolkitOption& option : kToolkitOptions) {
        if (name != QLatin1String(option.name)) continue;
        if (!option.valued && equals >= 0) return 0;
        return option.valued && equals < 0 && at + 1 < arguments.size() ? 2 : 1;
    }
    return 0;
}

}  // namespace

CCommandLine::CCommandLine()
    : help(QStringList{"h", "help", "?"}, "Print the options and exit."),
      version(QStringList{"v", "version"}, "Print the version and exit."),
      screenshot("screenshot",
                 "Save a picture of the window to FILE once the file has loaded and the other "
                 "options acted, then quit; runs on its own beside a running viewer.",
                 "FILE"),
      check("check", "Check the database once loaded and show the findings."),
      windows("windows", "Show the document in N windows, tiled.", "N"),
      filterOptions("filter-options", "Open the filter options dialog."),
      select("select", "Select the species NAMES (comma-separated) once loaded.", "NAMES"),
      tab("tab", "Show tab N (0 to 4) of the document window.", "N"),
      temperature("temperature", "Switch to trace mode and place the markers at T kelvin.", "T"),
      reaction("reaction",
               "Compose the reaction REAGENTS=PRODUCTS, each side a comma-separated list of "
               "NAME[*COEFFICIENT].",
               "REACTION"),
      dependence("dependence", "Plot the dependence named TEXT.", "TEXT"),
      nosplash("nosplash", "Start without the splash window."),
      splashScreenshot("splash-screenshot",
                       "Save a picture of the splash window to FILE once the plug-ins are "
                       "loaded, then quit unless --screenshot is given.",
                       "FILE"),
      showPlugins("show-plugins", "Open the plug-in list.") {
    m_parser.setApplicationDescription("Viewer for thermodynamic databases of chemical species.");
    m_parser.addPositionalArgument("file", "Database to open.", "[file]");
    for (const QCommandLineOption* option :
         {&help, &version, &screenshot, &check, &windows, &filterOptions, &select, &tab,
          &temperature, &reaction, &dependence, &nosplash, &splashScreenshot, &showPlugins})
        m_parser.addOption(*option);
}

std::optional<CCommandLine::Answer> CCommandLine::Read(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QString("morvane") : QFileInfo(arguments.first()).fileName();
    QStringList own{program};
    for (int i = 1; i < arguments.size();) {
        // Past "--" everything is a file name, as the parser has it.
        if (arguments.at(i) == "--") {
            own += arguments.mid(i);
            break;
        }
        const int length = ToolkitOptionLength(arguments, i);
        if (length == 0) own << arguments.at(i);
        i += length == 0 ? 1 : length;
    }
    // The order of Qt's own handling: a usage error first, then the version, then the help.
    if (!m_parser.parse(own)) {
        return Answer{2, QString(),
                      QString("%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(program, m_parser.errorText())};
    }
    // A count that is no number would be taken for 0 and the option quietly do nothing.
    const std::pair<const QCommandLineOption*, int> counts[] = {{&windows, 1}, {&tab, 0}};
    for (const auto& [option, least] : counts) {
        if (!m_parser.isSet(*option)) continue;
        bool number = false;
        const int value = m_parser.value(*option).toInt(&number);
        if (!number || value < least || (option == &tab && value > 4))
            return Answer{
                2, QString(),
                QString("%1: --%2 takes %3, not '%4'.\nTry '%1 --help' for more "
                        "information.\n")
                    .arg(program, option->names().first(),
                         option == &tab ? "a tab number from 0 to 4" : "a number of windows from 1",
                         m_parser.value(*option))};
    }
    if (m_parser.isSet(version)) return Answer{0, "Morvane " MORVANE_VERSION "\n", QString()};
    if (m_parser.isSet(help)) return Answer{0, HelpText(program), QString()};
    return std::nullopt;
}

QString CCommandLine::HelpText(const QString& program) const {
    // Qt names the program by the application object, which does not exist yet.
    const QString text = m_parser.helpText();
    return QString("Usage: %1 [options] [file]").arg(program) + text.mid(text.indexOf('\n'));
}
