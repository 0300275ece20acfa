#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

/// @brief Gives the process a home folder of its own for settings, chart properties and side
/// files, removed when the returned folder goes: one run's files must neither steer the next
/// nor pile up. Call before the application object is made; programs started by the process
/// inherit the same home.
inline std::unique_ptr<QTemporaryDir> UseScratchHome() {
    auto home = std::make_unique<QTemporaryDir>();
    if (home->isValid()) qputenv("HOME", QFile::encodeName(home->path()));
    QStandardPaths::setTestModeEnabled(true);
    return home;
}
