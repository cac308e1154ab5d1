#pragma once

#include "Server.h"
#include "testkit/ManualServerClock.h"
#include "testkit/ProtocolClient.h"

#include <QSemaphore>
#include <QSslCertificate>
#include <QString>
#include <QVariantList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QThread;
class QThreadPool;

namespace testkit {

// The local server in-process for tests: runs on a thread of its own, on 127.0.0.1
// with a port the system picks, in a temporary data folder, with the demo
// organisation, a manual clock and cheap password hashes. Its CA certificate is written
// to $XDG_CONFIG_HOME/Ombrix/ca-certificates and added to the process's default TLS
// configuration, so clients trust it.
class ServerFixture
{
public:
    struct Settings
    {
        bool demoData = true;
        int passwordHashIterations = 1000;
        int maxMessagesPerSecond = ombrix_server::ServerOptions::DefaultMaxMessagesPerSecond;
        int maxConnections = ombrix_server::ServerOptions::DefaultMaxConnections;
        int maxPendingConnectionsPerAddress = ombrix_server::ServerOptions::DefaultMaxPendingConnectionsPerAddress;
        qint64 memoryBudgetBytes = ombrix_server::ServerOptions::DefaultMemoryBudgetBytes;
        HostPort redirectHostPort;
        // Stored at the start when given; the server's own default (off) otherwise.
        std::optional<UserSelfRegistrationOptions> selfRegistration;
        // Empty: a folder of the fixture's own.
        QString dataFolder;
        // Left out of the handshake, as an older server would.
        QList<short> unlistedMessageTypes;
    };

    static constexpr const char *AdministratorName = "admin";
    // Demo users besides the administrator; "alice" and "bob" share rooms, "carol"
    // shares only "General" with them.
    static constexpr const char *UserAlice = "alice";
    static constexpr const char *UserBob = "bob";
    static constexpr const char *UserCarol = "carol";

    ServerFixture();
    explicit ServerFixture(const Settings &settings);
    ~ServerFixture();
    ServerFixture(const ServerFixture &) = delete;
    ServerFixture &operator=(const ServerFixture &) = delete;

    bool isRunning() const { return m_running; }
    QString errorText() const { return m_errorText; }

    // "localhost", which the server certificate names.
    QString host() const { return QStringLiteral("localhost"); }
    quint16 port() const { return m_port; }
    QString dataFolder() const { return m_dataFolder; }
    QSslCertificate caCertificate() const { return m_caCertificate; }
    QString caCertificateFilePath() const { return m_caCertificateFilePath; }
    // The password of every demo account.
    QString password() const { return m_password; }

    ManualServerClock &clock() { return m_clock; }

    // Runs the function with the server on the server's thread and waits for it.
    void onServerThread(const std::function<void(ombrix_server::Server &)> &function);
    // Holds the server's thread until released, so the server neither reads nor answers
    // (a silent server); it then goes on with what arrived meanwhile. While held, call
    // nothing else of the fixture that runs on the server's thread.
    void holdServerThread();
    void releaseServerThread();
    int connectionCount();
    int loggedInConnectionCount();
    int handshakingConnectionCount();
    qint64 bufferedByteCount();
    // Messages of the type that the server received over TCP since it started.
    int receivedMessageCount(client_server_protocol::NetworkMessageType type);
    void dropIdleConnections();

    // Runs SQL on the server's database file through a connection of its own, for
    // arranging data and reading it back independently of the server's code. Memberships
    // changed this way reach the server only after a restart, and text messages or
    // attachments changed this way reach its summary checksums only for rooms it has
    // not been asked about yet.
    bool runSql(const QString &sql);
    QList<QVariantList> querySql(const QString &sql);

    // The stored self-registration options, changed as the administration would.
    void setSelfRegistration(bool isEnabled, bool isEmailVerificationRequired);
    // The data folder's file system as the server's health answers report it (free bytes
    // -1: not known), until cleared; the server measures the real one otherwise.
    void setDiskFigures(qint64 totalBytes, qint64 freeBytes);
    void clearDiskFigures();
    // Processor and memory figures read from this folder in place of /proc.
    void setProcFolder(const QString &folder);
    // The server's pool of slow work (password checks among it), to be held with a
    // ThreadPoolHold; any thread.
    QThreadPool *workerPool();
    // The mails the server wrote into its outbox folder, oldest first, whole (headers and
    // text); and the verification code of the newest one (empty when there is none).
    QStringList outboxMails();
    QString latestVerificationCode();

    // Stops the server and starts it again over the same data folder (a new port).
    bool restart();

    // A client connected (TLS done) to the server, or null; from the local address when
    // one is given (see ProtocolClient::setLocalAddress).
    std::unique_ptr<ProtocolClient> connectClient(const QHostAddress &from = QHostAddress());
    // A client logged in as the user, or null.
    std::unique_ptr<ProtocolClient> loggedInClient(const QString &userName, const QHostAddress &from = QHostAddress());

private:
    bool startServer();
    void stopServer();

    Settings m_settings;
    ManualServerClock m_clock;
    QTemporaryDir m_temporaryDir;
    QString m_dataFolder;
    QString m_password;
    QThread *m_thread = nullptr;
    QSemaphore m_holdEntered;
    QSemaphore m_holdReleased;
    bool m_isHeld = false;
    QObject *m_context = nullptr;
    ombrix_server::Server *m_server = nullptr;
    bool m_running = false;
    QString m_errorText;
    quint16 m_port = 0;
    QSslCertificate m_caCertificate;
    QString m_caCertificateFilePath;
};

} // namespace testkit
