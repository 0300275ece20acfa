/*
 * Moves properties content between a chart and a file on disk, leaving the format to
 * PropertiesWriter and PropertiesReader. Paths arrive as bytes in the system's file name encoding
 * and are decoded for Qt. Failures of the file itself surface as GraphException.
 */
#include "PropertiesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "GraphException.h"
#include "PropertiesReader.h"
#include "PropertiesWriter.h"

std::string PropertiesFile::defaultPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QFile::encodeName(QDir(folder).filePath(QStringLiteral("default.ini"))).toStdString();
}

void PropertiesFile::save(Graph& graph, const char* path) {
    const std::string target = path ? std::string(path) : defaultPath();
    const std::string content = PropertiesWriter::write(graph);
    const QString name = QFile::decodeName(target.c_str());
    // Only the default folder is created on demand; a folder named by the caller must exist.
    if (!path) QDir().mkpath(QFileInfo(name).absolutePath());
    // QSaveFile writes to a temporary file that commit() renames over the target, so a failure
    // before that keeps the old file.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size()) ||
        !file.commit())
        throw GraphException("Graph: failed to save properties!");
}

void PropertiesFile::load(Graph& graph, const char* path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) throw GraphException("Graph: failed to load properties!");
    // Content past the last field is never read, so a huge file costs no more than a small one.
    const QByteArray content = file.read(kMaxContent);
    PropertiesReader::apply(graph, content.toStdString());
}
