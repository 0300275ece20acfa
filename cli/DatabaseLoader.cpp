#include "cli/DatabaseLoader.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

#include "app/PluginManager.h"
#include "engine/MemoryInputStream.h"
#include "species/GenericFactory.h"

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
        m_log = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
        if (!*m_log) {
            std::cerr << "morvane-cli: cannot write the log " << path << '\n';
            return false;
        }
    }
    return true;
}

int DatabaseLoader::Load(const std::string& path, CSpeciesDBEx& database) {
    std::string data;
    if (!MemoryInputStream::ReadFile(path, data)) {
        std::cerr << "morvane-cli: " << path << ": " << CGenericFactory::GetErrorText(801) << " ("
                  << std::strerror(errno) << ")\n";
        return 801;
    }
    const std::size_t size = data.size();
    // Progress only for a person watching a slow load, never into a pipe.
    const bool watched = isatty(STDOUT_FILENO) && isatty(STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    database.SetProgress([&](std::streamoff position) {
        if (!watched || std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return;
        std::cerr << "\rLoading " << path << ": " << (size ? position * 100 / size : 100) << "%"
                  << std::flush;
        shown = true;
    });

    std::ostream* log = m_log.get();
    if (log && m_logMode == LOG_DEBUG) *log << PluginManager::Application().Report();
    {
        std::lock_guard<std::recursive_mutex> lock(CGenericFactory::EngineLock());
        CGenericFactory::LogMode = m_logMode;
        const bool looksLikeImage = !data.empty() && static_cast<unsigned char>(data[0]) == 0xB1;
        MemoryInputStream in(std::move(data));
        m_asImage = looksLikeImage;
        m_code = looksLikeImage ? database.LoadFromImageStream(in, path, log) : -1;
        if (m_code != 0) {
            m_asImage = false;
            in.clear();
            in.seekg(0);
            CGenericFactory::SkipUnrecognisedLines = m_smart;
            m_code = database.LoadFromTextStream(in, path, log);
            CGenericFactory::SkipUnrecognisedLines = false;
        }
    }
    database.SetProgress(nullptr);
    if (shown) std::cerr << "\r\033[K" << std::flush;
    if (m_log) m_log->flush();
    if (m_code != 0 && m_code != 1007)
        std::cerr << "morvane-cli: " << path << ": " << CGenericFactory::GetErrorText(m_code)
                  << '\n';
    return m_code == 1007 ? 0 : m_code;
}
