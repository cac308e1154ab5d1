/*
 * Runs a server on a thread of its own and gives tests blocking access to it. m_context lives on
 * that thread: work is posted to it while the test waits, so the server is made, used and deleted
 * there, and results written through captured references are ready when the call returns. Clients
 * are made on the calling thread with the port and certificate the server reported. The SQL
 * helpers go past the server and open its database file themselves.
 */
#include "testkit/ServerFixture.h"
#include "testkit/ServerThread.h"

#include <QSslConfiguration>
#include <QThread>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include <sqlite3.h>

namespace testkit {

ServerFixture::ServerFixture() : ServerFixture(Settings()) {}

ServerFixture::ServerFixture(const Settings &settings) : m_settings(settings)
{
    m_dataFolder = settings.dataFolder.isEmpty() ? m_temporaryDir.filePath(QStringLiteral("server-data"))
                                                 : settings.dataFolder;
    // Made per fixture, so no password of the demo accounts is written down anywhere.
    m_password = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("ombrix-server"));
    m_thread->start();
    // Has no parent, since an object with a parent cannot be moved to another thread.
    m_context = new QObject();
    m_context->moveToThread(m_thread);
    // A failed start does not throw; it shows in m_running.
    m_running = startServer();
}

ServerFixture::~ServerFixture()
{
    // A held thread handles no posted calls, so the blocking calls below would wait forever.
    releaseServerThread();
    stopServer();
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            delete m_context;
            endOpenSslOfThisThread();
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    // The thread must have ended before its object goes, as destroying a running QThread aborts
    // the program.
    m_thread->wait();
    delete m_thread;
}

// Used for the first start and by restart(). The data folder and the password stay the same, so
// accounts and data carry over from run to run.
bool ServerFixture::startServer()
{
    ombrix_server::ServerOptions options;
    options.dataFolder = m_dataFolder;
    options.listenAddress = QHostAddress(QHostAddress::LocalHost);
    // With port 0 the system picks a free one, so fixtures can run side by side. The real number
    // is read back below and may differ after a restart.
    options.port = 0;
    options.demoData = m_settings.demoData;
    options.initialPassword = m_password;
    options.passwordHashIterations = m_settings.passwordHashIterations;
    options.maxMessagesPerSecond = m_settings.maxMessagesPerSecond;
    options.maxConnections = m_settings.maxConnections;
    options.maxPendingConnectionsPerAddress = m_settings.maxPendingConnectionsPerAddress;
    options.memoryBudgetBytes = m_settings.memoryBudgetBytes;
    options.redirectHostPort = m_settings.redirectHostPort;
    options.selfRegistration = m_settings.selfRegistration;
    options.unlistedMessageTypes = m_settings.unlistedMessageTypes;
    options.clock = &m_clock;
    bool ok = false;
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            // The object is kept even when start() fails, so stopServer() still has to delete it.
            m_server = new ombrix_server::Server(options, m_context);
            ok = m_server->start(&m_errorText);
            m_port = m_server->port();
            m_caCertificate = m_server->caCertificate();
            m_caCertificateFilePath = m_server->caCertificateFilePath();
        },
        Qt::BlockingQueuedConnection);
    if (ok) {
        // The default configuration belongs to the whole process, so sockets made from now on
        // accept this server's certificate. The check keeps a restart with the same certificate
        // from adding it twice.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (!configuration.caCertificates().contains(m_caCertificate)) {
            configuration.addCaCertificate(m_caCertificate);
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
    }
    return ok;
}

void ServerFixture::stopServer()
{
    if (!m_server)
        return;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            delete m_server;
            // Cleared on the server thread, so calls posted later find no server and skip their
            // function.
            m_server = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_running = false;
}

bool ServerFixture::restart()
{
    stopServer();
    m_running = startServer();
    return m_running;
}

// Without a server the function is not run, and the getters below then return their starting
// value, such as 0 connections. Don't call it while the thread is held, as it would wait for a
// release its caller can no longer give, nor from the server thread itself.
void ServerFixture::onServerThread(const std::function<void(ombrix_server::Server &)> &function)
{
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            if (m_server)
                function(*m_server);
        },
        Qt::BlockingQueuedConnection);
}

void ServerFixture::holdServerThread()
{
    if (m_isHeld)
        return;
    m_isHeld = true;
    // Queued, not blocking: the posted function stays parked until the release, so a blocking call
    // would not return.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_holdEntered.release();
            m_holdReleased.acquire();
        },
        Qt::QueuedConnection);
    // Waits until the server thread is really parked. Work posted before the hold is finished by
    // then, and nothing posted later runs until the release.
    m_holdEntered.acquire();
}

void ServerFixture::releaseServerThread()
{
    if (!m_isHeld)
        return;
    m_isHeld = false;
    // Does not wait for the thread to move on; the next blocking call queues behind the parked
    // function anyway.
    m_holdReleased.release();
}

void ServerFixture::setSelfRegistration(bool isEnabled, bool isEmailVerificationRequired)
{
    onServerThread([&](ombrix_server::Server &server) {
        server.setUserSelfRegistrationOptions(UserSelfRegistrationOptions(isEnabled, isEmailVerificationRequired));
    });
}

void ServerFixture::setDiskFigures(qint64 totalBytes, qint64 freeBytes)
{
    onServerThread([&](ombrix_server::Server &server) { server.setDiskFigures(totalBytes, freeBytes); });
}

void ServerFixture::clearDiskFigures()
{
    onServerThread([](ombrix_server::Server &server) { server.clearDiskFigures(); });
}

void ServerFixture::setProcFolder(const QString &folder)
{
    onServerThread([&](ombrix_server::Server &server) { server.setProcFolder(folder); });
}

QThreadPool *ServerFixture::workerPool()
{
    QThreadPool *pool = nullptr;
    onServerThread([&](ombrix_server::Server &server) { pool = server.workerPool(); });
    return pool;
}

QStringList ServerFixture::outboxMails()
{
    QString folder;
    // Only the path is asked on the server thread. The files are read on the caller's, and one
    // that cannot be opened is left out.
    onServerThread([&](ombrix_server::Server &server) { folder = server.outboxFolderPath(); });
    QStringList mails;
    // The names sort in the order of sending.
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    for (const QString &name : std::as_const(names)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            mails.append(QString::fromUtf8(file.readAll()));
    }
    return mails;
}

QString ServerFixture::latestVerificationCode()
{
    const QStringList mails = outboxMails();
    if (mails.isEmpty())
        return QString();
    // The word boundaries demand exactly six digits: "Code 123456." gives 123456, while 1234567
    // gives nothing.
    static const QRegularExpression code(QStringLiteral("\\b(\\d{6})\\b"));
    // Keeps what follows the first blank line, so that a six-digit number in the mail headers is
    // not taken for the code.
    const QString text = mails.last().section(QStringLiteral("\r\n\r\n"), 1);
    return code.match(text).captured(1);
}

int ServerFixture::receivedMessageCount(client_server_protocol::NetworkMessageType type)
{
    int count = 0;
    onServerThread([&](ombrix_server::Server &server) { count = server.receivedMessageCount(short(type.value())); });
    return count;
}

int ServerFixture::connectionCount()
{
    int count = 0;
    onServerThread([&](ombrix_server::Server &server) { count = server.connectionCount(); });
    return count;
}

int ServerFixture::loggedInConnectionCount()
{
    int count = 0;
    onServerThread([&](ombrix_server::Server &server) { count = server.loggedInConnectionCount(); });
    return count;
}

int ServerFixture::handshakingConnectionCount()
{
    int count = 0;
    onServerThread([&](ombrix_server::Server &server) { count = server.handshakingConnectionCount(); });
    return count;
}

qint64 ServerFixture::bufferedByteCount()
{
    qint64 count = 0;
    onServerThread([&](ombrix_server::Server &server) { count = server.bufferedByteCount(); });
    return count;
}

void ServerFixture::dropIdleConnections()
{
    onServerThread([](ombrix_server::Server &server) { server.dropIdleConnections(); });
}

// The client belongs to the caller and to the calling thread. Null when the TLS connection fails.
std::unique_ptr<ProtocolClient> ServerFixture::connectClient(const QHostAddress &from)
{
    auto client = std::make_unique<ProtocolClient>(QList<QSslCertificate>{m_caCertificate});
    client->setLocalAddress(from);
    if (!client->connectToServer(host(), m_port))
        return nullptr;
    return client;
}

std::unique_ptr<ProtocolClient> ServerFixture::loggedInClient(const QString &userName, const QHostAddress &from)
{
    auto client = connectClient(from);
    if (!client)
        return nullptr;
    // Works for accounts that carry the fixture's password. A time-out and a refused login both
    // give null, and the client is then closed; to see the reason, use connectClient() and login()
    // directly.
    const auto response = client->login(userName, m_password);
    if (!response || response->status().value() != LoginResponseStatus::Success)
        return nullptr;
    return client;
}

namespace {

// One statement on its own connection; each row to the callback.
template<typename RowCallback>
bool runStatements(const QString &dataFolder, const QString &sql, RowCallback onRow)
{
    sqlite3 *db = nullptr;
    const QByteArray path = QDir(dataFolder).filePath(QStringLiteral("ombrix-server.sqlite")).toUtf8();
    // Opened without the create flag, so a missing database is an error and no empty file appears.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close_v2(db);
        return false;
    }
    // The server may hold a lock on the same file, so wait up to 10 seconds for it before failing.
    sqlite3_busy_timeout(db, 10000);
    bool ok = true;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    // Each prepare compiles one statement and moves tail behind it, so "INSERT ...; SELECT ..."
    // takes two rounds. Unless the text opens a transaction, statements that ran before a failing
    // one keep their effect.
    while (ok && tail && *tail) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, tail, -1, &statement, &tail) != SQLITE_OK) {
            qWarning() << "SQL error:" << sqlite3_errmsg(db);
            ok = false;
            break;
        }
        // Blanks or a comment compile to no statement; tail has moved on, so the loop still ends.
        if (!statement)
            continue;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    row.append(qint64(sqlite3_column_int64(statement, i)));
                    break;
                case SQLITE_NULL:
                    row.append(QVariant());
                    break;
                case SQLITE_BLOB:
                    // Copies the bytes, as SQLite's pointer holds only until the next step.
                    row.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                                          sqlite3_column_bytes(statement, i)));
                    break;
                // Text and floating-point columns both arrive as strings, so 1.5 becomes "1.5".
                default:
                    row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i))));
                }
            }
            onRow(row);
        }
        // Rows read before the error have already gone to the callback.
        if (rc != SQLITE_DONE) {
            qWarning() << "SQL error:" << sqlite3_errmsg(db);
            ok = false;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

bool ServerFixture::runSql(const QString &sql)
{
    return runStatements(m_dataFolder, sql, [](const QVariantList &) {});
}

// Rows of several statements end up in one list. After an error it holds the rows read so far, so
// an empty list can also mean a failed query.
QList<QVariantList> ServerFixture::querySql(const QString &sql)
{
    QList<QVariantList> rows;
    runStatements(m_dataFolder, sql, [&rows](const QVariantList &row) { rows.append(row); });
    return rows;
}

} // namespace testkit
