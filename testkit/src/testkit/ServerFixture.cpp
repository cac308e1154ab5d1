#include "testkit/ServerFixture.h"

#include <QSslConfiguration>
#include <QThread>
#include <QUuid>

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
    m_context = new QObject();
    m_context->moveToThread(m_thread);
    m_running = startServer();
}

ServerFixture::~ServerFixture()
{
    stopServer();
    QMetaObject::invokeMethod(m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool ServerFixture::startServer()
{
    ombrix_server::ServerOptions options;
    options.dataFolder = m_dataFolder;
    options.listenAddress = QHostAddress(QHostAddress::LocalHost);
    options.port = 0;
    options.demoData = m_settings.demoData;
    options.initialPassword = m_password;
    options.passwordHashIterations = m_settings.passwordHashIterations;
    options.maxMessagesPerSecond = m_settings.maxMessagesPerSecond;
    options.redirectHostPort = m_settings.redirectHostPort;
    options.clock = &m_clock;
    bool ok = false;
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            m_server = new ombrix_server::Server(options, m_context);
            ok = m_server->start(&m_errorText);
            m_port = m_server->port();
            m_caCertificate = m_server->caCertificate();
            m_caCertificateFilePath = m_server->caCertificateFilePath();
        },
        Qt::BlockingQueuedConnection);
    if (ok) {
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

void ServerFixture::dropIdleConnections()
{
    onServerThread([](ombrix_server::Server &server) { server.dropIdleConnections(); });
}

std::unique_ptr<ProtocolClient> ServerFixture::connectClient()
{
    auto client = std::make_unique<ProtocolClient>(QList<QSslCertificate>{m_caCertificate});
    if (!client->connectToServer(host(), m_port))
        return nullptr;
    return client;
}

std::unique_ptr<ProtocolClient> ServerFixture::loggedInClient(const QString &userName)
{
    auto client = connectClient();
    if (!client)
        return nullptr;
    const auto response = client->login(userName, m_password);
    if (!response || response->status().value() != LoginResponseStatus::Success)
        return nullptr;
    return client;
}

} // namespace testkit
