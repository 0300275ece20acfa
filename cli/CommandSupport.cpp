#include "cli/CommandSupport.h"

#include <iostream>

#include "cli/Commands.h"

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

int CommandSupport::Start(int argc, char** argv, std::size_t files) {
    if (!m_args.Parse(argc, argv, 0)) return UsageError(m_args.Error());
    if (m_args.Has("--help")) {
        std::cout << m_usage << DatabaseLoader::OptionsHelp();
        return EXIT_OK;
    }
    if (m_args.Positional().size() != files)
        return UsageError(files == 1 ? "expected one FILE" : "expected IN and OUT");
    if (!m_loader.Configure(m_args)) return EXIT_USAGE;
    return -1;
}
