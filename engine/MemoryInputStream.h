#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

/// @brief An input stream over bytes held in memory.
///
/// The loading engine seeks back after every estimate, many times per block; over a buffer in
/// memory a seek is a pointer move. The bytes may be shared with others that keep them after the
/// stream is gone (the viewer shows the very bytes a load read).
class MemoryInputStream : public std::istream {
public:
    explicit MemoryInputStream(std::string data);
    explicit MemoryInputStream(std::shared_ptr<const std::string> data);
    MemoryInputStream(const MemoryInputStream&) = delete;
    MemoryInputStream& operator=(const MemoryInputStream&) = delete;

    /// @brief Reads a whole file; false (with errno set by the system) when it cannot be read,
    /// and with errno ENOMEM when its contents do not fit in memory.
    ///
    /// A regular file is read into a buffer of its size, so that a load holds the file once
    /// rather than the doubling growth of a string appended to.
    static bool ReadFile(const std::string& path, std::string& data);

    /// @brief ReadFile for a load: 0, or the database code of the failure reported to @p log
    /// (800 empty path, 801 the file cannot be read, 802 not enough memory for it).
    static int ReadFileForLoad(const std::string& path, std::string& data, std::ostream* log);

    /// @brief The bytes the stream reads.
    const std::string& Data() const { return *m_data; }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(const std::string& data);

    protected:
        pos_type seekoff(off_type offset, std::ios::seekdir dir, std::ios::openmode which) override;
        pos_type seekpos(pos_type position, std::ios::openmode which) override;
    };

    std::shared_ptr<const std::string> m_data;
    Buffer m_buffer;
};
