/*
 * Answers every dialog request at once with a fixed reply, ignoring the arguments and opening no
 * window.
 */
#pragma once

#include "plots/IUserDialogs.h"

/// @brief Dialogs nobody answers: a benchmark never waits on a window.
class SilentDialogs : public IUserDialogs {
public:
    void Message(QWidget*, const QString&, const QString&, Icon) override {}
    bool Question(QWidget*, const QString&, const QString&) override { return false; }
    Answer AbortRetryIgnore(QWidget*, const QString&, const QString&) override { return Abort; }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&) override { return {}; }
    // The empty name stands for no choice, and the QString pointer is not written to, so a caller
    // sees its own earlier value there.
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&,
                         QString*) override {
        return {};
    }
    QString SaveDatabaseFile(QWidget*, const QString&, const QStringList&, QString*,
                             int*) override {
        return {};
    }
    // A default-constructed QColor is invalid, which callers can test with isValid().
    QColor Colour(QWidget*, const QColor&) override { return {}; }
    void CancelQuestion() override {}
};
