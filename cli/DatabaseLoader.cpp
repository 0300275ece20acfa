/*
 * Loads database files with the options the subcommands share and reports the outcome on stderr.
 * Configure reads the parsed options and opens the log once; after it, Load may run for several
 * files, each adding to the same log. Load reads the bytes, parses them into the database while
 * showing progress, then prints the summary and the verdict.
 */
#include "cli/DatabaseLoader.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

#include "app/PluginManager.h"
#include "engine/DatabaseCodes.h"
#include "engine/DatabaseFileLoader.h"
#include "engine/EngineCodes.h"
#include "engine/TextLoadSummary.h"
#include "species/GenericFactory.h"

// A name added here also needs its line in OptionsHelp and its reading in Configure.
void DatabaseLoader::AddOptions(std::set<std::string>& flags, std::set<std::string>& valued) {
    flags.insert("--smart");
    valued.insert("--log-mode");
    valued.insert("--log");
}

const char* DatabaseLoader::OptionsHelp() {
    return "  --smart              step over lines that no layout recognises\n"
           "  --log FILE           write the loading log to FILE\n"
           "  --log-mode MODE      disable, normal (default with --log) or debug\n";
}

bool DatabaseLoader::Configure(const ArgumentParser& args) {
    m_smart = args.Has("--smart");
    // The default depends on --log: a log file alone means normal, neither option means disable. A
    // mode that is given wins over both.
    const std::string mode = args.Value("--log-mode", args.Has("--log") ? "normal" : "disable");
    if (mode == "disable")
        m_logMode = LOG_DISABLE;
    else if (mode == "normal")
        m_logMode = LOG_NORMAL;
    else if (mode == "debug")
        m_logMode = LOG_DEBUG;
    else {
        std::cerr << "morvane-cli: --log-mode must be disable, normal or debug\n";
        return false;
    }
    if (args.Has("--log")) {
        const std::string path = args.Value("--log");
        // Opening truncates, so an earlier log at this path is gone even if the load then fails.
        m_log = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
        if (!*m_log) {
            std::cerr << "morvane-cli: cannot write the log " << path << '\n';
            return false;
        }
    }
    return true;
}

int DatabaseLoader::Load(const std::string& path, CSpeciesDBEx& database) {
    DatabaseFileLoader file;
    m_code = file.ReadFile(path);
    if (m_code != 0) {
        const int reason = errno;
        std::cerr << "morvane-cli: " << path << ": " << CGenericFactory::GetErrorText(m_code);
        if (m_code == DB_STREAM_ERROR) std::cerr << " (" << std::strerror(reason) << ")";
        std::cerr << '\n';
        return m_code;
    }
    const std::size_t size = file.Bytes()->size();
    // Progress only for a person watching a slow load, never into a pipe.
    const bool watched = isatty(STDOUT_FILENO) && isatty(STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    // The callback refers to locals of this call, while the database outlives them, so it must be
    // taken off again before Load returns.
    database.SetProgress([&](std::streamoff position) {
        // Nothing is shown in the first second, so quick loads stay quiet. After that, position
        // 3000 of 12000 bytes shows 25%, and a size of 0 shows 100% in place of a division by
        // zero.
        if (!watched || std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return;
        std::cerr << "\rLoading " << path << ": " << (size ? position * 100 / size : 100) << "%"
                  << std::flush;
        shown = true;
    });

    // Written before the load, so the plugin report stands ahead of the entries this file adds.
    if (m_log && m_logMode == LOG_DEBUG) *m_log << PluginManager::Application().Report();
    DatabaseLoadOptions options;
    options.logMode = m_logMode;
    options.smart = m_smart;
    options.log = m_log.get();
    m_code = file.Load(database, options);
    m_format = file.FormatName();

    database.SetProgress(nullptr);
    // Goes back to the start of the progress line and clears it, so that the messages below begin
    // on an empty line.
    if (shown) std::cerr << "\r\033[K" << std::flush;
    if (m_log) m_log->flush();
    // Said before the verdict: what a smart load stepped over, and where the first of it is.
    if (const std::string summary = TextLoadSummary::SmartSummary(database.GetTextLoadReport());
        !summary.empty())
        std::cerr << "morvane-cli: " << path << ": " << summary << '\n';
    if (m_code != 0 && m_code != ERR_WARNING)
        std::cerr << "morvane-cli: " << path << ": " << CGenericFactory::GetErrorText(m_code)
                  << (file.Detail().empty() ? "" : ": " + file.Detail()) << '\n';
    else if (m_code == ERR_WARNING && !file.LoadedAsText())
        // A whole-file format reads on past the entries it skips, with no error to stop at.
        std::cerr << "morvane-cli: " << path << ": some species were skipped"
                  << (m_log ? " (see the log)" : " (--log FILE names them)") << '\n';
    // Callers stop on a nonzero result, so a load that ended with warnings returns 0 and its
    // species are used; m_code keeps the warning.
    return m_code == ERR_WARNING ? 0 : m_code;
}
