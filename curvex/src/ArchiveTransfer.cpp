/*
 * Carries properties between a graph and an archive by way of a temporary file, so PropertiesFile
 * does all formatting and parsing. store saves to the file and copies its bytes out behind a
 * header and a length; load checks both, rebuilds the file and loads it.
 */
#include "ArchiveTransfer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <cstdint>
#include <cstring>
#include <string>

#include "PropertiesFile.h"
#include "curvex/IGrapherArchive.h"

namespace {

const char kHeader[] = "[archive header]";
// Leaves out the terminating zero, which is not part of the archive.
constexpr std::uint32_t kHeaderLength = sizeof kHeader - 1;

QString temporaryTemplate() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("grfXXXXXX"));
}

std::uint32_t readFully(IGrapherArchive& archive, char* buffer, std::uint32_t size) {
    std::uint32_t done = 0;
    while (done < size) {
        const std::uint32_t got = archive.Read(buffer + done, size - done);
        // Stops at the end of the data, and at a count above the request, which would make size -
        // done wrap around.
        if (got == 0 || got > size - done) break;
        done += got;
    }
    return done;
}

}  // namespace

bool ArchiveTransfer::store(Graph& graph, IGrapherArchive& archive) {
    QTemporaryFile temporary(temporaryTemplate());
    if (!temporary.open()) return false;
    const std::string name = QFile::encodeName(temporary.fileName()).toStdString();
    PropertiesFile::save(graph, name.c_str());
    QFile saved(temporary.fileName());
    if (!saved.open(QIODevice::ReadOnly)) return false;
    // Asking for one byte above the limit tells content that just fits from content that is too
    // long, before anything is written to the archive.
    const QByteArray content = saved.read(PropertiesFile::kMaxContent + 1);
    if (content.size() > PropertiesFile::kMaxContent) return false;
    const auto length = static_cast<std::uint32_t>(content.size());
    unsigned char size[4];
    // Lowest byte first on any machine: 300 becomes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) size[i] = static_cast<unsigned char>((length >> (8 * i)) & 0xFF);
    return archive.Write(kHeader, kHeaderLength) && archive.Write(size, 4) &&
           archive.Write(content.constData(), length);
}

bool ArchiveTransfer::load(Graph& graph, IGrapherArchive& archive) {
    // The header is read like a line of text: at most 16 characters, up to a line end.
    std::string header;
    while (header.size() < kHeaderLength) {
        char c = 0;
        if (archive.Read(&c, 1) != 1 || c == '\n') break;
        header += c;
    }
    if (header != kHeader) return false;
    unsigned char size[4];
    if (readFully(archive, reinterpret_cast<char*>(size), 4) != 4) return false;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(size[i]) << (8 * i);
    // Tested before the string is allocated, so a damaged length cannot demand a huge buffer.
    if (length > static_cast<std::uint32_t>(PropertiesFile::kMaxContent)) return false;
    std::string content(length, '\0');
    if (readFully(archive, content.data(), length) != length) return false;

    QTemporaryFile temporary(temporaryTemplate());
    if (!temporary.open()) return false;
    // The flush matters because load opens the file by name and would miss bytes still buffered
    // here.
    if (temporary.write(content.data(), length) != static_cast<qint64>(length) ||
        !temporary.flush())
        return false;
    const std::string name = QFile::encodeName(temporary.fileName()).toStdString();
    PropertiesFile::load(graph, name.c_str());
    return true;
}
