#pragma once

#include <istream>
#include <memory>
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

    /// @brief Reads a whole file; false (with errno set by the system) when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& data);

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
