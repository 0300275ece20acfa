#include "engine/ReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A name beside the target that no other writer uses; empty, with errno set, when none can be
// made. Only a name taken by someone else is worth another try.
std::string CreateTemporaryBeside(const std::string& target) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = target + ".tmp" + std::to_string(random() % 1000000);
        if (FILE* f = std::fopen(name.c_str(), "wbx")) {
            std::fclose(f);
            return name;
        }
        if (errno != EEXIST) break;
    }
    return std::string();
}

}  // namespace

std::string ReplacingFile::FollowLinks(const std::string& path) {
    // As many links as the system itself follows before it gives up on a loop.
    constexpr int kMaxLinks = 40;
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current.string();
        const fs::path next = fs::read_symlink(current, error);
        if (error) return path;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

ReplacingFile::ReplacingFile(const std::string& path) : m_target(FollowLinks(path)) {
    m_temporary = CreateTemporaryBeside(m_target);
    if (m_temporary.empty()) {
        m_error = errno;
        return;
    }
    // Opened before its mode is set: a read-only file being replaced gives a read-only temporary.
    m_out.open(m_temporary, std::ios::binary | std::ios::trunc);
    if (!m_out.is_open()) {
        m_error = errno ? errno : EIO;
        Discard();
        return;
    }
    struct stat previous;
    if (::stat(m_target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
        // The group first: a change of group may clear the set-group-ID bit that chmod then sets.
        if (::chown(m_temporary.c_str(), static_cast<uid_t>(-1), previous.st_gid) != 0) {
            // Not a member of that group: the file gets the user's own, as any new file would.
        }
        ::chmod(m_temporary.c_str(), previous.st_mode & 07777);
    }
}

ReplacingFile::~ReplacingFile() {
    Discard();
}

void ReplacingFile::Discard() {
    if (m_out.is_open()) m_out.close();
    if (m_temporary.empty()) return;
    std::error_code ignored;
    fs::remove(m_temporary, ignored);
    m_temporary.clear();
}

bool ReplacingFile::Commit() {
    if (!m_out.is_open()) return false;
    // The write that failed (a full disk, mostly found out as the buffer is flushed here) left
    // its reason in errno.
    m_out.close();
    if (m_out.fail()) {
        m_error = errno ? errno : EIO;
        Discard();
        return false;
    }
    std::error_code error;
    fs::rename(m_temporary, m_target, error);
    if (error) {
        m_error = error.value();
        Discard();
        return false;
    }
    m_temporary.clear();
    return true;
}
