/*
 * Carries the steps the subcommands share, from parsing their arguments to printing rows and
 * saving databases. A command builds the object with its own option names, the loading options
 * join them, and Start or StartMany parses the arguments and configures the loader. Only when one
 * of these returns -1 are the arguments and the loader ready for use.
 */
#include "cli/CommandSupport.h"

#include <cerrno>
#include <iostream>
#include <sstream>

#include "cli/Commands.h"
#include "engine/DatabaseCodes.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"
#include "species/NumberText.h"

// Static because it runs while the members are still being initialised. The loading options must
// be in the sets before the parser takes them over.
ArgumentParser CommandSupport::MakeParser(std::set<std::string> flags,
                                          std::set<std::string> valued) {
    DatabaseLoader::AddOptions(flags, valued);
    return ArgumentParser(std::move(flags), std::move(valued));
}

CommandSupport::CommandSupport(const char* usage, std::set<std::string> flags,
                               std::set<std::string> valued)
    : m_usage(usage), m_args(MakeParser(std::move(flags), std::move(valued))) {}

int CommandSupport::UsageError(const std::string& message) const {
    std::cerr << "morvane-cli: " << message << "\n" << m_usage;
    return EXIT_USAGE;
}

int CommandSupport::Start(int argc, char** argv, std::size_t files, const char* expected) {
    if (!m_args.Parse(argc, argv, 0)) return UsageError(m_args.Error());
    // Asked before the files are counted, so that --help works with no file named.
    if (m_args.Has("--help")) {
        std::cout << m_usage << DatabaseLoader::OptionsHelp();
        return EXIT_OK;
    }
    if (m_args.Positional().size() != files)
        return UsageError(expected     ? expected
                          : files == 1 ? "expected one FILE"
                                       : "expected IN and OUT");
    // Configure has already said what is wrong, so only the status is returned.
    if (!m_loader.Configure(m_args)) return EXIT_USAGE;
    return -1;
}

int CommandSupport::StartMany(int argc, char** argv, std::size_t fewest, const char* expected) {
    if (!m_args.Parse(argc, argv, 0)) return UsageError(m_args.Error());
    if (m_args.Has("--help")) {
        std::cout << m_usage << DatabaseLoader::OptionsHelp();
        return EXIT_OK;
    }
    if (m_args.Positional().size() < fewest) return UsageError(expected);
    if (!m_loader.Configure(m_args)) return EXIT_USAGE;
    return -1;
}

bool CommandSupport::Number(const std::string& option, double fallback, double& value) const {
    if (!m_args.Has(option)) {
        value = fallback;
        return true;
    }
    const std::string text = m_args.Value(option);
    std::size_t used = 0;
    value = ParseDouble(text, &used);
    // The whole text must be used up: if parsing "12K" stops after 2 of its 3 characters, the
    // option is refused. By then value has been overwritten, even on failure.
    return used > 0 && used == text.size();
}

CSpeciesDBEx& CommandSupport::ProcessDatabase() {
    return *new CSpeciesDBEx;
}

bool CommandSupport::SaveDatabase(CSpeciesDBEx& database, const std::string& out, int format) {
    std::ostringstream log;
    const int code = database.SaveToFile(out, format, &log);
    if (code == 0) return true;
    // Copied at once, before the calls below can change errno.
    const int reason = errno;
    // Species the format cannot hold are named, with their count, before the verdict; the log's
    // own copy of the verdict is left out.
    const std::string verdict = CGenericFactory::GetErrorText(code);
    std::istringstream lines(code == DB_SPECIE_NOT_SAVED ? log.str() : std::string());
    for (std::string line; std::getline(lines, line);)
        if (line != verdict) std::cerr << line << '\n';
    std::cerr << "morvane-cli: " << out << ": " << CSpeciesDBEx::SaveErrorText(code, reason)
              << '\n';
    return false;
}

void CommandSupport::PrintRow(const std::vector<std::string>& fields, const std::size_t* widths,
                              bool tsv) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (tsv) {
            if (i) line += '\t';
            line += fields[i];
        } else {
            // The added space keeps columns apart when a field fills its width. The last field's
            // width is not read, so widths needs an entry for each field before it.
            line += i + 1 < fields.size() ? PadRight(fields[i], widths[i]) + " " : fields[i];
        }
    }
    std::cout << line << '\n';
}
