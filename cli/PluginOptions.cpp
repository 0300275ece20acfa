/*
 * Takes the plug-in options out of the command line and turns them into an ordered list of folders
 * to scan. Extract has to run before Load or Folders, because it fills the extra folders and the
 * default flag they read. The per-user folder comes from the viewer's settings file, whose value
 * is decoded from its INI form into UTF-8, or else from the XDG data folder.
 */
#include "cli/PluginOptions.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/PluginFolders.h"
#include "app/PluginManager.h"

namespace {

// The XDG base folder from @p variable, else HOME + @p fallback, as Qt finds them.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A relative or empty value is ignored and the fallback under HOME is used.
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + fallback;
}

// Undoes the quoting and escapes the settings store writes around a text value.
std::string IniValue(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    text.erase(0, first == std::string::npos ? text.size() : first);
    // With nothing left, find_last_not_of gives npos and npos + 1 wraps to 0, so the text is
    // cleared. Trimming comes before unquoting, which keeps blanks inside quotes.
    text.erase(text.find_last_not_of(" \t\r") + 1);
    std::string value;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            if (next == 'x') {
                // A UTF-16 code unit in hexadecimal; folders outside Latin-1 are rare enough
                // that a lone surrogate is simply dropped.
                unsigned long code = 0;
                // Stops at four digits or at the first character that is not hexadecimal; i ends
                // on the last digit used.
                for (int used = 0; used < 4 && i + 1 < text.size() &&
                                   std::isxdigit(static_cast<unsigned char>(text[i + 1]));
                     ++used) {
                    const char digit = text[++i];
                    code = code * 16 + static_cast<unsigned long>(
                                           std::isdigit(static_cast<unsigned char>(digit))
                                               ? digit - '0'
                                               : (digit | 0x20) - 'a' + 10);
                }
                if (code < 0x80) {
                    value += static_cast<char>(code);
                } else if (code < 0x800) {
                    // Two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
                    value += static_cast<char>(0xC0 | (code >> 6));
                    value += static_cast<char>(0x80 | (code & 0x3F));
                } else if (code < 0xD800 || code > 0xDFFF) {
                    // Three UTF-8 bytes: 0x4E2D gives 0xE4, 0xB8, 0xAD.
                    value += static_cast<char>(0xE0 | (code >> 12));
                    value += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    value += static_cast<char>(0x80 | (code & 0x3F));
                }
            } else {
                value += next == 'n' ? '\n' : next == 't' ? '\t' : next;
            }
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace

bool PluginOptions::Extract(int& argc, char** argv) {
    // Compacts argv in place: kept never passes i, so no argument is overwritten before it is
    // read. argv[0] stays. For "prog --plugins d list", "list" moves to index 1 and argc becomes
    // 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // From "--" on, everything is kept as it stands, the "--" included, so later words that
        // look like plug-in options are left for the command.
        if (!std::strcmp(arg, "--")) {
            while (i < argc) argv[kept++] = argv[i++];
            break;
        }
        if (!std::strcmp(arg, "--no-plugins")) {
            m_defaults = false;
        } else if (!std::strcmp(arg, "--plugins")) {
            if (i + 1 >= argc) {
                std::cerr << "morvane-cli: --plugins needs a folder\n";
                return false;
            }
            m_extra.push_back(argv[++i]);
        } else if (!std::strncmp(arg, "--plugins=", 10)) {
            m_extra.push_back(arg + 10);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Keeps the rule that argv ends with a null pointer at argc.
    argv[argc] = nullptr;
    return true;
}

std::vector<std::string> PluginOptions::Folders() const {
    std::vector<std::string> folders = m_extra;
    // With the defaults off, the settings file is not read at all.
    if (m_defaults)
        for (std::string& folder : DefaultPluginFolders(UserPluginFolder()))
            folders.push_back(std::move(folder));
    return folders;
}

void PluginOptions::Load() const {
    PluginManager::Application().ScanFolders(Folders());
}

const char* PluginOptions::Help() {
    return "Options of every command:\n"
           "  --plugins DIR        load the plug-ins of DIR too (before the default folders)\n"
           "  --no-plugins         leave out the default plug-in folders\n";
}

std::string PluginOptions::UserPluginFolder() {
    const std::string settings =
        XdgFolder("XDG_CONFIG_HOME", "/.config") + "/Selvik Software/Morvane.conf";
    std::ifstream in(settings);
    std::string line;
    bool section = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line == "[Settings]";
            continue;
        }
        // The key counts only inside [Settings]. An empty value does not end the search, so the
        // default below still applies.
        if (section && line.compare(0, 11, "PluginsDir=") == 0) {
            const std::string value = IniValue(line.substr(11));
            if (!value.empty()) return value;
        }
    }
    return XdgFolder("XDG_DATA_HOME", "/.local/share") + "/Selvik Software/Morvane/Plugins";
}
