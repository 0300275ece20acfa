#include "app/SideFileNames.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::uint32_t SideFileNames::Fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string SideFileNames::BaseName(const std::string& databasePath) {
    const std::string file = fs::path(databasePath).filename().string();
    return file.substr(0, file.find('.'));
}

std::string SideFileNames::CanonicalPath(const std::string& databasePath) {
    std::error_code error;
    const fs::path absolute = fs::absolute(databasePath, error);
    // Without a current folder the path as given still tells two folders apart.
    if (error) return fs::path(databasePath).lexically_normal().string();
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : canonical).string();
}

std::string SideFileNames::Stem(const std::string& databasePath) {
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x",
                  static_cast<unsigned>(Fnv1a32(CanonicalPath(databasePath))));
    return BaseName(databasePath) + '-' + hash;
}

std::string SideFileNames::ColourFile(const std::string& colorsDir,
                                      const std::string& databasePath) {
    return (fs::path(colorsDir) / (Stem(databasePath) + ".scl")).string();
}

std::string SideFileNames::FormerColourFile(const std::string& colorsDir,
                                            const std::string& databasePath) {
    return (fs::path(colorsDir) / (BaseName(databasePath) + ".scl")).string();
}

std::string SideFileNames::TextCopy(const std::string& dataDir, const std::string& databasePath) {
    return (fs::path(dataDir) / (Stem(databasePath) + ".thdb")).string();
}
