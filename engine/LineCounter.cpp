/*
 * Numbers the lines of a text by counting the newlines before an offset, and fetches the line that
 * begins at an offset. LineOf keeps a running offset and line number that must change together;
 * TextAt leaves both alone, so the two can be called in either order. When the stream is a
 * MemoryInputStream both work on its bytes directly, otherwise they seek and read the stream
 * itself.
 */
#include "engine/LineCounter.h"

#include <algorithm>
#include <cstring>

#include "engine/MemoryInputStream.h"
#include "species/TextLine.h"

LineCounter::LineCounter(std::istream& in)
    : m_in(in), m_memory(dynamic_cast<const MemoryInputStream*>(&in)) {}

int LineCounter::LineOf(std::streamoff offset) {
    // Newlines are only counted forwards, so an offset behind the last count starts again from the
    // top.
    if (offset < m_counted) {
        m_counted = 0;
        m_line = 1;
    }
    if (m_memory) {
        const std::string& data = m_memory->Data();
        const auto end = static_cast<std::size_t>(
            std::min<std::streamoff>(offset, static_cast<std::streamoff>(data.size())));
        // memchr runs through the few lines of a block much faster than a loop over its bytes.
        const char* last = data.data() + end;
        for (const char* at = data.data() + m_counted;
             at < last && (at = static_cast<const char*>(
                               std::memchr(at, '\n', static_cast<std::size_t>(last - at))));
             ++at)
            ++m_line;
        m_counted = static_cast<std::streamoff>(end);
        return m_line;
    }
    const std::streampos here = m_in.tellg();
    const std::ios::iostate state = m_in.rdstate();
    // seekg does nothing on a failed stream, so the flags are cleared for the count and set again
    // once the position is back.
    m_in.clear();
    m_in.seekg(m_counted);
    char chunk[4096];
    while (m_counted < offset && m_in.good()) {
        const auto want = static_cast<std::streamsize>(std::min<std::streamoff>(
            offset - m_counted, static_cast<std::streamoff>(sizeof chunk)));
        m_in.read(chunk, want);
        const std::streamsize got = m_in.gcount();
        if (got <= 0) break;
        m_line += static_cast<int>(std::count(chunk, chunk + got, '\n'));
        m_counted += got;
    }
    m_in.clear();
    if (here != std::streampos(-1)) m_in.seekg(here);
    m_in.setstate(state);
    return m_line;
}

std::string LineCounter::TextAt(std::streamoff offset) {
    std::string line;
    if (m_memory) {
        const std::string& data = m_memory->Data();
        if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return line;
        const std::size_t start = static_cast<std::size_t>(offset);
        // Without a further newline find gives npos, the largest size_t, and min turns that into
        // the end of the data.
        const std::size_t end = std::min(data.find('\n', start), data.size());
        line = data.substr(start, std::min<std::size_t>(end - start, kMaxLineLength));
    } else {
        const std::streampos here = m_in.tellg();
        const std::ios::iostate state = m_in.rdstate();
        m_in.clear();
        m_in.seekg(offset);
        if (m_in.good()) ReadTextLine(m_in, line);
        m_in.clear();
        if (here != std::streampos(-1)) m_in.seekg(here);
        m_in.setstate(state);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
