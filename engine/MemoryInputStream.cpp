#include "engine/MemoryInputStream.h"

#include <cstdio>
#include <filesystem>
#include <memory>

MemoryInputStream::Buffer::Buffer(const std::string& data) {
    // A get area is never written through: the cast only meets the interface of streambuf.
    char* begin = const_cast<char*>(data.data());
    setg(begin, begin, begin + data.size());
}

MemoryInputStream::Buffer::pos_type MemoryInputStream::Buffer::seekoff(off_type offset,
                                                                       std::ios::seekdir dir,
                                                                       std::ios::openmode which) {
    if (!(which & std::ios::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios::cur)
        base = gptr() - eback();
    else if (dir == std::ios::end)
        base = egptr() - eback();
    const off_type target = base + offset;
    if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

MemoryInputStream::Buffer::pos_type MemoryInputStream::Buffer::seekpos(pos_type position,
                                                                       std::ios::openmode which) {
    return seekoff(off_type(position), std::ios::beg, which);
}

MemoryInputStream::MemoryInputStream(std::string data)
    : MemoryInputStream(std::make_shared<const std::string>(std::move(data))) {}

MemoryInputStream::MemoryInputStream(std::shared_ptr<const std::string> data)
    : std::istream(nullptr), m_data(std::move(data)), m_buffer(*m_data) {
    rdbuf(&m_buffer);
}

bool MemoryInputStream::ReadFile(const std::string& path, std::string& data) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    data.clear();
    // One read of the size the file has now; a file that grows meanwhile is read on in chunks.
    // (A folder opens too, but has no size; its read then fails.)
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    data.resize(unknown ? 0 : static_cast<std::size_t>(size));
    std::size_t filled = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), file.get());
    data.resize(filled);
    char chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) data.append(chunk, n);
    return !std::ferror(file.get());
}
