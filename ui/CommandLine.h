#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

/// @brief The viewer's options, defined once, read before the application object exists: the
/// help, the version and a usage error answer on a terminal without a display, as a Unix tool
/// does. The start options of the Qt toolkit (-platform NAME, -style NAME, ...) are left to the
/// application object, which takes them from argv itself.
class CCommandLine {
public:
    /// @brief What a command line that does not start the viewer gets.
    struct Answer {
        int status;   ///< the exit status: 0 after the help or the version, 2 after a usage error
        QString out;  ///< for standard output
        QString err;  ///< for standard error
    };

    CCommandLine();

    /// @brief Reads @p arguments, the program's path first. An answer when they ask for the
    /// help or the version or are wrong (an option the viewer does not know, a value missing);
    /// none when the viewer is to start with them.
    std::optional<Answer> Read(const QStringList& arguments);

    bool IsSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString Value(const QCommandLineOption& option) const { return m_parser.value(option); }
    /// @brief The files named, in order.
    QStringList Files() const { return m_parser.positionalArguments(); }

    const QCommandLineOption help;
    const QCommandLineOption version;
    const QCommandLineOption screenshot;
    const QCommandLineOption check;
    const QCommandLineOption windows;
    const QCommandLineOption filterOptions;
    const QCommandLineOption select;
    const QCommandLineOption tab;
    const QCommandLineOption temperature;
    const QCommandLineOption reaction;
    const QCommandLineOption dependence;
    const QCommandLineOption nosplash;
    const QCommandLineOption splashScreenshot;
    const QCommandLineOption showPlugins;

private:
    QString HelpText(const QString& program) const;

    QCommandLineParser m_parser;
};
