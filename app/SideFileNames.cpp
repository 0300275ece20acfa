/*
 * Builds the names of the files kept for a database and limits the disk space its text copies
 * take. The names rest on Stem, which joins BaseName to the Fnv1a32 hash of CanonicalPath;
 * FormerColourFile leaves the hash out. IsTextCopyName recognises the shape TextCopy produces, and
 * PruneTextCopies relies on it to choose what it may delete, so a change to Stem or to the
 * extension must be made in both places.
 */
#include "app/SideFileNames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::uint32_t SideFileNames::Fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would give another
        // hash where char is signed. The product wraps modulo 2^32, as the algorithm requires.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string SideFileNames::BaseName(const std::string& databasePath) {
    const std::string file = fs::path(databasePath).filename().string();
    // Without a dot, find gives npos and the whole name is kept; a name that begins with a dot
    // gives an empty base, and the hash alone tells such databases apart.
    return file.substr(0, file.find('.'));
}

std::string SideFileNames::CanonicalPath(const std::string& databasePath) {
    std::error_code error;
    const fs::path absolute = fs::absolute(databasePath, error);
    // Without a current folder the path as given still tells two folders apart.
    if (error) return fs::path(databasePath).lexically_normal().string();
    // Unlike canonical, this accepts a path whose last parts do not exist yet.
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : canonical).string();
}

std::string SideFileNames::Stem(const std::string& databasePath) {
    char hash[9];
    // Zero padding keeps the hash at 8 digits, so 0x1a2b becomes "00001a2b"; IsTextCopyName counts
    // on that width. The ninth char is for the terminating NUL.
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
    // Databases of one base name share this file, whatever their folders.
    return (fs::path(colorsDir) / (BaseName(databasePath) + ".scl")).string();
}

std::string SideFileNames::TextCopy(const std::string& dataDir, const std::string& databasePath) {
    return (fs::path(dataDir) / (Stem(databasePath) + ".thdb")).string();
}

bool SideFileNames::IsTextCopyName(const std::string& fileName) {
    constexpr std::size_t kTail = 1 + 8 + 5;  // "-", the hash, ".thdb"
    if (fileName.size() < kTail) return false;
    // For "gri30-1a2b3c4d.thdb", 19 characters long, dash is 5: the digits stand at 6 to 13 and
    // the extension starts at 14.
    const std::size_t dash = fileName.size() - kTail;
    if (fileName[dash] != '-' || fileName.compare(dash + 9, 5, ".thdb") != 0) return false;
    return std::all_of(fileName.begin() + dash + 1, fileName.begin() + dash + 9, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    });
}

int SideFileNames::PruneTextCopies(const std::string& dataDir, const std::string& keep,
                                   std::uintmax_t limitBytes) {
    struct Copy {
        fs::path path;
        fs::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<Copy> copies;
    std::error_code error;
    std::uintmax_t total = 0;
    // A folder that cannot be opened ends the loop at once, and the result is 0.
    for (fs::directory_iterator it(dataDir, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !IsTextCopyName(it->path().filename().string()))
            continue;
        Copy copy{it->path(), it->last_write_time(ignored), it->file_size(ignored)};
        if (ignored) continue;
        total += copy.size;
        // The kept copy counts towards total but is no candidate for removal. With a limit of 100,
        // a kept copy of 60 and two others of 30, total is 120; removing the older one gives 90
        // and the loop stops.
        if (!fs::equivalent(copy.path, keep, ignored)) copies.push_back(copy);
    }
    // The oldest go first: a database not opened for long is the least likely to be again.
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.written < b.written; });
    int removed = 0;
    for (const Copy& copy : copies) {
        if (total <= limitBytes) break;
        std::error_code ignored;
        // A copy that could not be removed leaves total as it was, so the next oldest is tried in
        // its place.
        if (fs::remove(copy.path, ignored)) {
            total -= copy.size;
            ++removed;
        }
    }
    return removed;
}
