// The network against a plain TLS socket over loopback: round trips of a small request
// and its response with the local server (in-process, on a thread of its own), and the
// same and the throughput of 7 MiB attachment chunks, each answered, with the kit's TLS
// peer (the server keeps no attachments). Each server side is the same for both
// clients; the baseline client is a bare QSslSocket writing frames of the same sizes on
// the benchmark's thread. The network's round trip crosses threads four times (the
// connection has a thread of its own); on a busy host the wake-ups across cores
// dominate, and `taskset -c 0` shows the work itself.
#include "Network.h"
#include "RequestWatcher.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "Server.h"
#include "core/Request.h"
#include "room/ClearChatHistoryRequest.h"
#include "serialization/DataFrame.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LoginNeeds.h"
#include "testkit/ServerThread.h"
#include "testkit/TestCertificates.h"
#include "testkit/TlsPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace client_server_protocol;

namespace {

constexpr qsizetype ChunkSize = 7 * 1024 * 1024;

// Per-message log lines would measure the logger; warnings still show.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

// One process-wide set-up: trusted CAs, and on first use the server or the peer, each
// with its logged-in network. The server starts before the first network
// when its benchmarks run first, so its CA is among the trusted ones; run the two
// families in separate processes (--benchmark_filter) to keep them apart.
struct Fixture
{
    Fixture()
    {
        qInstallMessageHandler(quietHandler);
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        const testkit::TestCertificates &certificates = testkit::TestCertificates::instance();
        if (!certificates.isValid()) {
            error = certificates.errorText();
            return;
        }
        certificates.writeCaCertificate(trustFolder());
    }

    QString trustFolder() const { return configHome.path() + QStringLiteral("/Ombrix/ca-certificates"); }

    Network *peerNetwork()
    {
        if (network)
            return network.get();
        peer = std::make_unique<testkit::TlsPeer>(testkit::TestCertificates::instance().localhost());
        peer->listen();
        peer->setMessageHandler([](testkit::TlsPeerConnection *connection, const NetworkMessage &message) {
            if (message.type() == NetworkMessageType::ClearChatHistoryRequest) {
                connection->sendMessage(
                    ClearChatHistoryResponse(static_cast<const Request &>(message).requestId(), ResponseError()));
            } else if (message.type() == NetworkMessageType::AppendAttachmentChunkRequest) {
                const auto &request = static_cast<const AppendAttachmentChunkRequest &>(message);
                connection->sendMessage(AppendAttachmentChunkResponse(request.requestId(), request.attachmentId(),
                                                                      AppendAttachmentChunkError::NoError));
            }
        });

        needs.settings = UserLoginSettings(peer->hostPort(QStringLiteral("localhost")), QStringLiteral("bench"),
                                             QStringLiteral("bench-password"));
        network = logIn(needs);
        return network.get();
    }

    Network *serverNetworkLoggedIn()
    {
        if (serverNetwork)
            return serverNetwork.get();
        if (!server && !startServer(trustFolder()))
            return nullptr;
        serverNeeds.settings = UserLoginSettings(HostPort(QStringLiteral("localhost"), server->port()),
                                                   QStringLiteral("alice"), QStringLiteral("bench-password"));
        serverNetwork = logIn(serverNeeds);
        return serverNetwork.get();
    }

    ~Fixture()
    {
        serverNetwork.reset();
        network.reset();
        server.reset();
    }

    bool startServer(const QString &trustFolder)
    {
        ombrix_server::ServerOptions options;
        options.dataFolder = configHome.path() + QStringLiteral("/server-data");
        options.port = 0;
        options.initialPassword = QStringLiteral("bench-password");
        options.passwordHashIterations = 1000;
        options.trustFolder = trustFolder;
        options.maxMessagesPerSecond = 1 << 30;
        server = std::make_unique<testkit::ServerThread>(options);
        error = server->errorText();
        return server->isRunning();
    }

    std::unique_ptr<Network> logIn(testkit::LoginNeeds &benchNeeds)
    {
        std::unique_ptr<Network> result(Network::createImpl(&benchNeeds, nullptr));
        result->login();
        if (!testkit::sleepUntil([&] { return result->isLoggedIn(); }))
            return nullptr;
        return result;
    }

    // A plain TLS socket that has shaken hands with the server on that port.
    struct PlainClient
    {
        std::unique_ptr<QSslSocket> socket;
        QByteArray buffer;
        qint64 frames = 0;

        bool connectTo(quint16 port)
        {
            socket = std::make_unique<QSslSocket>();
            socket->setProxy(QNetworkProxy::NoProxy);
            QObject::connect(socket.get(), &QSslSocket::readyRead, [this] {
                buffer.append(socket->readAll());
                while (!DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength).isNull())
                    ++frames;
            });
            socket->connectToHostEncrypted(QStringLiteral("localhost"), port);
            if (!testkit::sleepUntil([&] { return socket->isEncrypted(); }))
                return false;
            return roundTrip(HandshakeRequest(Request::nextRequestId(), 21, HostPort(QStringLiteral("localhost"), port),
                                              NetworkMessageType::all())
                                 .toByteArray(false));
        }

        // Writes one frame and waits for the answer.
        bool roundTrip(const QByteArray &envelope)
        {
            const qint64 target = frames + 1;
            socket->write(DataFrame(envelope).toByteArray());
            return testkit::sleepUntil([&] { return frames >= target; });
        }
    };

    // Connected anew for each run: the server drops connections idle for 30 s.
    PlainClient *plainClient(quint16 port)
    {
        plain = std::make_unique<PlainClient>();
        return plain->connectTo(port) ? plain.get() : nullptr;
    }

    // Sends one watched request through the network and waits for its response.
    static bool networkRoundTrip(Network &through, const Request &request)
    {
        bool answered = false;
        RequestWatcher *watcher = through.sendSystemTriggeredRequest(request);
        QObject::connect(watcher, &RequestWatcher::response, [&](const Response &) { answered = true; });
        return testkit::sleepUntil([&] { return answered; });
    }

    QTemporaryDir configHome;
    QString error;
    std::unique_ptr<testkit::ServerThread> server;
    testkit::LoginNeeds needs;
    testkit::LoginNeeds serverNeeds;
    std::unique_ptr<testkit::TlsPeer> peer;
    std::unique_ptr<Network> network;
    std::unique_ptr<Network> serverNetwork;
    std::unique_ptr<PlainClient> plain;
};

// Made at the first use; ended by main while OpenSSL and Qt are whole, never by the
// static destructors at the program's end, which may come after theirs.
std::unique_ptr<Fixture> g_fixture;

Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

bool ready(benchmark::State &state, Network *network)
{
    if (!fixture().error.isEmpty() || !network) {
        state.SkipWithError(fixture().error.isEmpty() ? "no network" : fixture().error.toStdString().c_str());
        return false;
    }
    return true;
}

bool serverReady(benchmark::State &state)
{
    return ready(state, fixture().serverNetworkLoggedIn());
}

bool peerReady(benchmark::State &state)
{
    return ready(state, fixture().peerNetwork());
}

// A small request the server answers with an error response of its own type.
SetUserSessionDiagnosticSettingsRequest smallServerRequest()
{
    return SetUserSessionDiagnosticSettingsRequest(Request::nextRequestId(),
                                                   UserSessionDiagnosticSettings(true, false, false));
}

void BM_ServerRoundTrip_Network(benchmark::State &state)
{
    if (!serverReady(state))
        return;
    for (auto _ : state) {
        if (!Fixture::networkRoundTrip(*fixture().serverNetwork, smallServerRequest())) {
            state.SkipWithError("no response");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ServerRoundTrip_PlainSocket(benchmark::State &state)
{
    if (!serverReady(state))
        return;
    Fixture::PlainClient *client = fixture().plainClient(fixture().server->port());
    if (!client) {
        state.SkipWithError("the plain socket did not connect");
        return;
    }
    for (auto _ : state) {
        if (!client->roundTrip(smallServerRequest().toByteArray(false))) {
            state.SkipWithError("no response");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PeerRoundTrip_Network(benchmark::State &state)
{
    if (!peerReady(state))
        return;
    qint64 room = 0;
    for (auto _ : state) {
        if (!Fixture::networkRoundTrip(*fixture().network, ClearChatHistoryRequest(Request::nextRequestId(), ++room, 100))) {
            state.SkipWithError("no response");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PeerRoundTrip_PlainSocket(benchmark::State &state)
{
    if (!peerReady(state))
        return;
    Fixture::PlainClient *client = fixture().plainClient(fixture().peer->port());
    if (!client) {
        state.SkipWithError("the plain socket did not connect");
        return;
    }
    qint64 room = 0;
    for (auto _ : state) {
        if (!client->roundTrip(ClearChatHistoryRequest(Request::nextRequestId(), ++room, 100).toByteArray(false))) {
            state.SkipWithError("no response");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PeerChunks_Network(benchmark::State &state)
{
    if (!peerReady(state))
        return;
    const QByteArray data(ChunkSize, 'a');
    qint64 offset = 0;
    for (auto _ : state) {
        if (!Fixture::networkRoundTrip(*fixture().network,
                                       AppendAttachmentChunkRequest(Request::nextRequestId(), 5, offset, data))) {
            state.SkipWithError("no response");
            return;
        }
        offset += ChunkSize;
    }
    state.SetBytesProcessed(state.iterations() * ChunkSize);
}

void BM_PeerChunks_PlainSocket(benchmark::State &state)
{
    if (!peerReady(state))
        return;
    Fixture::PlainClient *client = fixture().plainClient(fixture().peer->port());
    if (!client) {
        state.SkipWithError("the plain socket did not connect");
        return;
    }
    const QByteArray data(ChunkSize, 'a');
    qint64 offset = 0;
    for (auto _ : state) {
        if (!client->roundTrip(AppendAttachmentChunkRequest(Request::nextRequestId(), 5, offset, data).toByteArray(false))) {
            state.SkipWithError("no response");
            return;
        }
        offset += ChunkSize;
    }
    state.SetBytesProcessed(state.iterations() * ChunkSize);
}

} // namespace

BENCHMARK(BM_ServerRoundTrip_PlainSocket)->UseRealTime();
BENCHMARK(BM_ServerRoundTrip_Network)->UseRealTime();
BENCHMARK(BM_PeerRoundTrip_PlainSocket)->UseRealTime();
BENCHMARK(BM_PeerRoundTrip_Network)->UseRealTime();
BENCHMARK(BM_PeerChunks_PlainSocket)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerChunks_Network)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The networks, then the server and its thread.
    g_fixture.reset();
    return 0;
}
