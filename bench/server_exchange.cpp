// 100 clients log in to one local server (ombrix-server as a subprocess, on loopback)
// and exchange 100 typing broadcasts each with a partner in a room of two, all relayed
// by the server. Baseline: the same clients, TLS connections and frames against a bare
// TLS frame relay in this process, which logs nobody in and reads no message. Reports
// logins/s, relayed messages/s, the ratios to the baseline and the server's resident
// memory.
#include "TypingStateBroadcast.h"
#include "core/Request.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "ServerOptions.h"
#include "impl/PasswordHasher.h"
#include "impl/ServerDatabase.h"
#include "serialization/DataFrame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

namespace csp = client_server_protocol;

constexpr int ClientCount = 100;
constexpr int MessagesPerClient = 100;
const QString Password = QStringLiteral("bench-password");

bool runUntil(const std::function<bool()> &condition, int timeoutMs = 120000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The organisation: users bench000..bench099, rooms of two (2k, 2k+1), ids from 1.
bool createOrganisation(const QString &dataFolder)
{
    QList<int> indexes;
    for (int i = 0; i < ClientCount; ++i)
        indexes.append(i);
    const QStringList hashes = QtConcurrent::blockingMapped<QStringList>(indexes, [](int) {
        return ombrix_server_impl::PasswordHasher::hash(Password, ombrix_server::ServerOptions::DefaultPasswordHashIterations);
    });
    ombrix_server_impl::ServerDatabase database;
    if (!database.open(dataFolder + QStringLiteral("/ombrix-server.sqlite"), nullptr))
        return false;
    return database.transaction([&] {
        for (int i = 0; i < ClientCount; ++i) {
            if (database.addUser(QStringLiteral("bench%1").arg(i, 3, 10, QLatin1Char('0')), hashes[i], false) != i + 1)
                return false;
        }
        for (int pair = 0; pair < ClientCount / 2; ++pair) {
            const qint64 room = database.addRoom(QStringLiteral("Pair %1").arg(pair), 0);
            if (room != pair + 1 || !database.addMembership(2 * pair + 1, room, true)
                || !database.addMembership(2 * pair + 2, room, false))
                return false;
        }
        return true;
    });
}

struct ServerProcess
{
    QTemporaryDir folder;
    QProcess process;
    quint16 port = 0;
    QSslCertificate ca;

    bool start()
    {
        const QString data = folder.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        if (!createOrganisation(data))
            return false;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(OMBRIX_SERVER_EXECUTABLE),
                      {QStringLiteral("--data-dir"), data, QStringLiteral("--port"), QStringLiteral("0"),
                       QStringLiteral("--no-demo-data"), QStringLiteral("--trust-dir"),
                       folder.filePath(QStringLiteral("trust"))});
        QByteArray output;
        if (!runUntil([&] {
                output += process.readAllStandardOutput();
                const qsizetype at = output.indexOf("Listening on 127.0.0.1:");
                if (at < 0 || output.indexOf('\n', at) < 0)
                    return process.state() == QProcess::NotRunning;
                port = output.mid(output.lastIndexOf(':') + 1).trimmed().toUShort();
                return true;
            }))
            return false;
        ca = QSslCertificate(readFile(data + QStringLiteral("/tls/ca.crt")));
        return port != 0 && !ca.isNull();
    }

    qint64 statusKb(const char *field) const
    {
        const QByteArray status = readFile(QStringLiteral("/proc/%1/status").arg(process.processId()));
        for (const QByteArray &line : status.split('\n'))
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
        return -1;
    }

    ~ServerProcess()
    {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

std::unique_ptr<ServerProcess> g_serverProcess; // stopped by main after the run

ServerProcess &serverProcess()
{
    if (!g_serverProcess) {
        g_serverProcess = std::make_unique<ServerProcess>();
        if (!g_serverProcess->start())
            qFatal("the server did not start");
    }
    return *g_serverProcess;
}

// One client connection: frames in, a handler per complete frame.
struct Client
{
    QSslSocket socket;
    QByteArray buffer;
    int index = 0;
    bool ready = false;
    int received = 0;
    std::function<void(Client &, const QByteArray &)> onFrame;

    void connect(quint16 port, const QSslCertificate &ca)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({ca});
        socket.setSslConfiguration(configuration);
        QObject::connect(&socket, &QSslSocket::readyRead, [this] {
            buffer.append(socket.readAll());
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength);
                if (frame.isNull())
                    return;
                onFrame(*this, frame.data());
            }
        });
        socket.connectToHostEncrypted(QStringLiteral("localhost"), port);
    }
    void sendPayload(const QByteArray &payload) { socket.write(DataFrame(payload).toByteArray()); }
    void send(const csp::NetworkMessage &message) { sendPayload(message.toByteArray(false)); }
};

struct Figures
{
    double loginSeconds = 0;
    double relaySeconds = 0;
};
Figures baselineFigures;

// Logs every client in, then has each send its messages to its partner; both phases timed.
template<typename Start, typename SendAll>
bool exchange(std::vector<std::unique_ptr<Client>> &clients, Start start, SendAll sendAll, Figures *figures)
{
    QElapsedTimer timer;
    timer.start();
    for (auto &client : clients)
        start(*client);
    if (!runUntil([&] {
            for (auto &client : clients)
                if (!client->ready)
                    return false;
            return true;
        }))
        return false;
    figures->loginSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    for (auto &client : clients)
        sendAll(*client);
    if (!runUntil([&] {
            for (auto &client : clients)
                if (client->received < MessagesPerClient)
                    return false;
            return true;
        }))
        return false;
    figures->relaySeconds = timer.nsecsElapsed() / 1e9;
    return true;
}

void report(benchmark::State &state, const Figures &figures)
{
    state.counters["logins_per_s"] = ClientCount / figures.loginSeconds;
    state.counters["relayed_per_s"] = ClientCount * MessagesPerClient / figures.relaySeconds;
    state.counters["login_s"] = figures.loginSeconds;
    state.counters["relay_s"] = figures.relaySeconds;
}

// The bare relay: the first frame of a connection names its client index and is echoed;
// every later frame goes to the partner.
class FrameRelay : public QObject
{
public:
    FrameRelay(const QSslCertificate &certificate, const QSslKey &key)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(configuration);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (server.hasPendingConnections()) {
                auto *socket = static_cast<QSslSocket *>(server.nextPendingConnection());
                auto buffer = std::make_shared<QByteArray>();
                auto index = std::make_shared<int>(-1);
                QObject::connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer, index] {
                    buffer->append(socket->readAll());
                    for (;;) {
                        const DataFrame frame = DataFrame::readFrom(buffer.get(), DataFrame::DefaultMaxDataLength);
                        if (frame.isNull())
                            return;
                        const QByteArray bytes = frame.toByteArray();
                        if (*index < 0) {
                            *index = qFromLittleEndian<qint32>(frame.data().constData());
                            sockets.insert(*index, socket);
                            socket->write(bytes);
                        } else if (QSslSocket *partner = sockets.value(*index ^ 1)) {
                            partner->write(bytes);
                        }
                    }
                });
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }

    QSslServer server;
    QHash<int, QSslSocket *> sockets;
};

void BM_BaselineTlsFrameRelay(benchmark::State &state)
{
    ServerProcess &process = serverProcess();
    const QString tls = process.folder.filePath(QStringLiteral("data/tls/"));
    const QSslCertificate certificate(readFile(tls + QStringLiteral("server.crt")));
    const QSslKey key(readFile(tls + QStringLiteral("server.key")), QSsl::Ec);
    for (auto _ : state) {
        QThread thread;
        thread.start();
        FrameRelay *relay = nullptr;
        QObject context;
        context.moveToThread(&thread);
        QMetaObject::invokeMethod(&context, [&] { relay = new FrameRelay(certificate, key); },
                                  Qt::BlockingQueuedConnection);
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < ClientCount; ++i) {
            clients.push_back(std::make_unique<Client>());
            clients.back()->index = i;
            clients.back()->onFrame = [](Client &client, const QByteArray &) {
                if (client.ready)
                    ++client.received;
                else
                    client.ready = true;
            };
        }
        const auto start = [&](Client &client) {
            client.connect(relay->server.serverPort(), process.ca);
            QByteArray hello(4, Qt::Uninitialized);
            qToLittleEndian<qint32>(client.index, hello.data());
            client.sendPayload(hello + csp::LoginRequest(1, QStringLiteral("bench000"), Password,
                                                         ClientType::LinuxDesktop, QString(), true)
                                           .toByteArray(false));
        };
        const auto sendAll = [&](Client &client) {
            for (int m = 0; m < MessagesPerClient; ++m)
                client.send(csp::TypingStateBroadcast(client.index + 1, client.index / 2 + 1, m % 2 == 0, -1, 0));
        };
        if (!exchange(clients, start, sendAll, &baselineFigures))
            state.SkipWithError("the relay did not finish");
        report(state, baselineFigures);
        clients.clear();
        QMetaObject::invokeMethod(&context, [&] { delete relay; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
}

void BM_ServerLoginAndRelay(benchmark::State &state)
{
    ServerProcess &process = serverProcess();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < ClientCount; ++i) {
            clients.push_back(std::make_unique<Client>());
            clients.back()->index = i;
            clients.back()->onFrame = [](Client &client, const QByteArray &payload) {
                std::unique_ptr<csp::NetworkMessage> message(csp::NetworkMessage::createFromByteArray(payload));
                if (!message)
                    return;
                switch (message->type()) {
                case csp::NetworkMessageType::HandshakeResponse:
                    client.send(csp::InitConnectionRequest(csp::Request::nextRequestId(), QByteArray()));
                    break;
                case csp::NetworkMessageType::InitConnectionResponse:
                    client.send(csp::LoginRequest(csp::Request::nextRequestId(),
                                                  QStringLiteral("bench%1").arg(client.index, 3, 10, QLatin1Char('0')),
                                                  Password, ClientType::LinuxDesktop, QString(), true));
                    break;
                case csp::NetworkMessageType::LoginResponse:
                    client.ready = static_cast<const csp::LoginResponse &>(*message).status().value()
                        == LoginResponseStatus::Success;
                    break;
                case csp::NetworkMessageType::TypingStateBroadcast:
                    ++client.received;
                    break;
                default:
                    break;
                }
            };
        }
        const auto start = [&](Client &client) {
            client.connect(process.port, process.ca);
            client.send(csp::HandshakeRequest(csp::Request::nextRequestId(), 21,
                                              HostPort(QStringLiteral("localhost"), process.port),
                                              csp::NetworkMessageType::all()));
        };
        const auto sendAll = [&](Client &client) {
            for (int m = 0; m < MessagesPerClient; ++m)
                client.send(csp::TypingStateBroadcast(client.index + 1, client.index / 2 + 1, m % 2 == 0, -1, 0));
        };
        Figures figures;
        if (!exchange(clients, start, sendAll, &figures))
            state.SkipWithError("the exchange did not finish");
        report(state, figures);
        if (baselineFigures.loginSeconds > 0) {
            state.counters["login_time_vs_baseline"] = figures.loginSeconds / baselineFigures.loginSeconds;
            state.counters["relay_time_vs_baseline"] = figures.relaySeconds / baselineFigures.relaySeconds;
        }
        state.counters["server_rss_kb"] = double(process.statusKb("VmRSS:"));
        state.counters["server_peak_rss_kb"] = double(process.statusKb("VmHWM:"));
    }
}

} // namespace

BENCHMARK(BM_BaselineTlsFrameRelay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerLoginAndRelay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server subprocess ends with the run, not with the machine.
    g_serverProcess.reset();
    return 0;
}
