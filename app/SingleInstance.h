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
    /// @brief How long a second start waits, by default, for the first instance to take its file.
    static constexpr int kAnswerWaitMs = 2000;

    /// @brief What became of a hand-over.
    enum class HandOverResult {
        Taken,       ///< the running instance answered that it took the path
        NoInstance,  ///< nothing listens on the channel (or only a stale socket is left)
        NoAnswer,    ///< an instance holds the channel but did not answer in time
    };

    /// @param name the channel; by default one per user.
    explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

    /// @brief The per-user channel name.
    static QString DefaultName();

    /// @brief Gives @p path (may be empty) to a running instance and waits at most
    /// @p waitMs in all for its answer.
    HandOverResult HandOver(const QString& path, int waitMs = kAnswerWaitMs);
    /// @brief Becomes the running instance; false when the channel cannot be made or another
    /// live instance holds it (a busy one among them: its socket is never taken away).
    bool Listen();

signals:
    /// @brief Another start asked for @p path (empty: only to come to the front).
    void FileRequested(const QString& path);

private:
    void OnConnection();
    QString m_name;
    QLocalServer m_server;
};
