#pragma once

#include "ServerOptions.h"

#include <QObject>
#include <QSslCertificate>

#include <memory>

class QThreadPool;

namespace ombrix_server_impl {
class ServerCore;
}

namespace ombrix_server {

// The local Ombrix server: a TLS listener speaking the client protocol, the UDP peer on
// the same port number, and the organisation kept in one SQLite file in the data
// folder. Lives in, and must be used from, one thread with an event loop.
class Server : public QObject
{
    Q_OBJECT

public:
    explicit Server(const ServerOptions &options, QObject *parent = nullptr);
    ~Server() override;

    // Opens the database (creating it and the demo organisation on first start), makes
    // or loads the certificates and starts listening. False with a reason on failure.
    bool start(QString *errorText);
    // Closes every connection, stops listening and closes the database. Idempotent.
    void stop();

    bool isListening() const;
    QHostAddress address() const;
    // The bound port (the one the system chose when the options said 0).
    quint16 port() const;

    QSslCertificate caCertificate() const;
    QString caCertificateFilePath() const;
    QString databaseFilePath() const;
    // The password given to the demo accounts when this start created them; empty when
    // the organisation already existed.
    QString createdInitialPassword() const;

    // The stored self-registration options, as the administration would edit them; false
    // when they could not be stored.
    UserSelfRegistrationOptions userSelfRegistrationOptions() const;
    bool setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options);
    // Where mail goes, one file per mail, while the server has no mail transport.
    QString outboxFolderPath() const;

    int connectionCount() const;
    int loggedInConnectionCount() const;
    // Sockets accepted whose TLS handshake has not ended yet.
    int handshakingConnectionCount() const;
    // Bytes held for the connections: queued frames, socket buffers, frames being read.
    qint64 bufferedByteCount() const;
    // How many messages of the type (by its number) the connections have sent since the
    // start, refused ones included.
    int receivedMessageCount(short messageType) const;
    // The periodic check: closes the connections that have been silent for the idle
    // time-out, that have not logged in 10 s after their accept or that take nothing of
    // their output, resets those whose last output is not taken 5 s after their close,
    // and passes on typing states held back. Runs every second on its own and can be
    // called at any time.
    void dropIdleConnections();

    // Replaces the data folder's file system figures that health answers report (free
    // bytes -1: not known); for tests. clearDiskFigures() goes back to measuring.
    void setDiskFigures(qint64 totalBytes, qint64 freeBytes);
    void clearDiskFigures();
    // Reads the processor and memory figures from this folder in place of /proc (its
    // "stat", "meminfo", "self/stat", "self/status" and "thread-self/stat"); for tests.
    void setProcFolder(const QString &folder);
    // The threads of the server's slow work (password checks, file checksums, inflating
    // large frames); for tests that decide when that work may run.
    QThreadPool *workerPool();

signals:
    // One per connection, after its TLS handshake.
    void connectionOpened();
    // One per connection closed for any reason.
    void connectionClosed();

private:
    std::unique_ptr<ombrix_server_impl::ServerCore> m_core;
};

} // namespace ombrix_server
