#include "app/SingleInstance.h"

#include <unistd.h>
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace {
// A live listener accepts at once, even while its owner is busy: the kernel queues the
// connection. Only a socket file without a listener refuses.
constexpr int kProbeMs = 500;
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)) {
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

QString SingleInstance::DefaultName() {
    return QString("morvane-file-open-%1").arg(::getuid());
}

SingleInstance::HandOverResult SingleInstance::HandOver(const QString& path, int waitMs) {
    // One deadline for the whole exchange: a busy first instance must not hold this start up.
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        // Still connecting: a listener is there but its queue is full.
        return socket.state() == QLocalSocket::ConnectingState ? HandOverResult::NoAnswer
                                                               : HandOverResult::NoInstance;
    }
    socket.write(path.toUtf8() + '\n');
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(int(deadline.remainingTime()));
        else if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.readAll();
        if (deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState) break;
    }
    answer += socket.readAll();
    socket.abort();  // never wait on the way out either
    // The answer says the first instance has taken the path.
    return answer.startsWith("ok") ? HandOverResult::Taken : HandOverResult::NoAnswer;
}

bool SingleInstance::Listen() {
    // A socket limited to its user is made aside and renamed into place, which would take the
    // name from a running instance without a word: ask first whether one is there.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(kProbeMs) || probe.state() == QLocalSocket::ConnectingState) {
        probe.abort();
        return false;  // a running instance, perhaps a busy one: its channel stays its own
    }
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_name)) return true;
    // Left behind by an instance that ended without closing it.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 8192) socket->abort();  // not one of ours
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine()).trimmed();
            socket->write("ok\n");
            socket->flush();
            emit FileRequested(path);
        });
    }
}
