#pragma once

#include <QLocalServer>
#include <QObject>

/// @brief Keeps one viewer per user: a second start hands its file to the first and quits.
///
/// The first instance listens on a local socket that only its user may reach; a socket left by
/// an instance that crashed is removed and taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    /// @param name the channel; by default one per user.
    explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

    static QString DefaultName();

    /// @brief Gives @p path (may be empty) to a running instance; false when none answers.
    bool HandOver(const QString& path);
    /// @brief Becomes the running instance; false when the channel cannot be made.
    bool Listen();

signals:
    /// @brief Another start asked for @p path (empty: only to come to the front).
    void FileRequested(const QString& path);

private:
    void OnConnection();
    QString m_name;
    QLocalServer m_server;
};
