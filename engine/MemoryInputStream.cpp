/*
 * Serves bytes in memory as an input stream and reads whole files into the strings such a stream
 * can take. The stream buffer's get area is laid over the shared string itself, so reading and
 * seeking only move pointers and copy no text into a second buffer. ReadFile does the file work
 * and leaves its reason in errno; ReadFileForLoad turns that reason into a database code and a log
 * message.
 */
#include "engine/MemoryInputStream.h"
#include "engine/DatabaseCodes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/EngineCodes.h"
#include "species/GenericFactory.h"

MemoryInputStream::Buffer::Buffer(const std::string& data) {
    // A get area is never written through: the cast only meets the interface of streambuf.
    char* begin = const_cast<char*>(data.data());
    setg(begin, begin, begin + data.size());
}

MemoryInputStream::Buffer::pos_type MemoryInputStream::Buffer::seekoff(off_type offset,
                                                                       std::ios::seekdir dir,
                                                                       std::ios::openmode which) {
    // There is no put area, so a seek that does not ask for the input side fails.
    if (!(which & std::ios::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios::cur)
        base = gptr() - eback();
    else if (dir == std::ios::end)
        base = egptr() - eback();
    const off_type target = base + offset;
    // The end itself is a valid target: over 10 bytes, 10 is accepted and 11 gives -1 with the
    // position unchanged.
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

// The base is built before m_buffer exists, hence the null buffer, which sets badbit; the later
// rdbuf call clears it. m_data must stay declared before m_buffer, which points into its string,
// and must not be null.
MemoryInputStream::MemoryInputStream(std::shared_ptr<const std::string> data)
    : std::istream(nullptr), m_data(std::move(data)), m_buffer(*m_data) {
    rdbuf(&m_buffer);
}

bool MemoryInputStream::ReadFile(const std::string& path, std::string& data) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    try {
        data.clear();
        struct stat status;
        if (fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode)) {
            data.resize(static_cast<std::size_t>(status.st_size));
            const std::size_t n = std::fread(data.data(), 1, data.size(), file.get());
            data.resize(n);
            // Fewer bytes than the size promised means the file ended early or the read failed;
            // ferror tells which, and a shorter file still counts as read.
            if (n < static_cast<std::size_t>(status.st_size)) return !std::ferror(file.get());
        }
        // Devices and pipes, and a regular file that grew while it was read.
        char chunk[1 << 16];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) data.append(chunk, n);
    } catch (const std::bad_alloc&) {
        data = std::string();
        errno = ENOMEM;
        return false;
    } catch (const std::length_error&) {
        // A size beyond what a string can hold throws length_error, not bad_alloc, and is reported
        // as a lack of memory too.
        data = std::string();
        errno = ENOMEM;
        return false;
    }
    return !std::ferror(file.get());
}

int MemoryInputStream::ReadFileForLoad(const std::string& path, std::string& data,
                                       std::ostream* log) {
    if (path.empty()) return CGenericFactory::ReportError(DB_INVALID_ARGUMENT, log);
    // An ENOMEM left by an earlier call would otherwise be taken for the reason of this read.
    errno = 0;
    if (ReadFile(path, data)) return 0;
    // The caller words the system's reason: the report must not change it.
    const int reason = errno;
    if (reason == ENOMEM) {
        CGenericFactory::ReportError(DB_MEMORY_FAULT, log);
        if (log) *log << "Not enough memory to read " << path << ".\n";
    } else {
        CGenericFactory::ReportError(DB_STREAM_ERROR, log);
    }
    errno = reason;
    return reason == ENOMEM ? DB_MEMORY_FAULT : DB_STREAM_ERROR;
}
