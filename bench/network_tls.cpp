// The network against a plain TLS socket over loopback: round trips of a small request
// and its response, and the throughput of 7 MiB attachment chunks, each answered. The
// server side is the same TLS peer for both; the baseline client is a bare QSslSocket
// writing frames of the same sizes on the benchmark's thread.
#include "Network.h"
#include "NetworkNeeds.h"
#include "RequestWatcher.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "core/Request.h"
#include "room/ClearChatHistoryRequest.h"
#include "serialization/DataFrame.h"

#include "testkit/TestCertificates.h"
#include "testkit/TlsPeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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

class BenchNeeds : public NetworkNeeds
{
public:
    UserLoginSettings userLoginSettings() const override { return m_settings; }
    ProxySettings proxySettings() const override { return ProxySettings(); }
    QString clientDeviceToken(const QByteArray &) const override { return QString(); }
    UserLoginSettings m_settings;
};

template<typename Condition>
bool spinUntil(Condition condition, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Sleeps until an event comes, as the GUI thread's loop does.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Outside exec() deleteLater needs this, as the event loop would do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// One process-wide set-up: application, trusted test CA, the peer, a logged-in network
// and a connected plain socket.
struct Fixture
{
    Fixture()
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        const testkit::TestCertificates &certificates = testkit::TestCertificates::instance();
        if (!certificates.isValid()) {
            error = certificates.errorText();
            return;
        }
        certificates.writeCaCertificate(configHome.path() + QStringLiteral("/Ombrix/ca-certificates"));

        peer = std::make_unique<testkit::TlsPeer>(certificates.localhost());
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

        needs.m_settings = UserLoginSettings(peer->hostPort(QStringLiteral("localhost")), QStringLiteral("bench"),
                                             QStringLiteral("bench-password"));
        network.reset(Network::createImpl(&needs, nullptr));
        network->login();
        if (!spinUntil([&] { return network->isLoggedIn(); })) {
            error = QStringLiteral("The network did not log in");
            return;
        }

        plain = std::make_unique<QSslSocket>();
        plain->setProxy(QNetworkProxy::NoProxy);
        plain->connectToHostEncrypted(QStringLiteral("localhost"), peer->port());
        if (!spinUntil([&] { return plain->isEncrypted(); })) {
            error = QStringLiteral("The plain socket did not connect");
            return;
        }
        QObject::connect(plain.get(), &QSslSocket::readyRead, [this] {
            plainBuffer.append(plain->readAll());
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&plainBuffer, DataFrame::DefaultMaxDataLength);
                if (frame.isNull())
                    break;
                ++plainFrames;
            }
        });
    }

    // Writes one frame on the plain socket and waits for the peer's answer.
    bool plainRoundTrip(const QByteArray &envelope)
    {
        const qint64 target = plainFrames + 1;
        plain->write(DataFrame(envelope).toByteArray());
        return spinUntil([&] { return plainFrames >= target; });
    }

    // Sends one watched request through the network and waits for its response.
    bool networkRoundTrip(const Request &request)
    {
        bool answered = false;
        RequestWatcher *watcher = network->sendSystemTriggeredRequest(request);
        QObject::connect(watcher, &RequestWatcher::response, [&](const Response &) { answered = true; });
        return spinUntil([&] { return answered; });
    }

    QTemporaryDir configHome;
    QString error;
    BenchNeeds needs;
    std::unique_ptr<testkit::TlsPeer> peer;
    std::unique_ptr<Network> network;
    std::unique_ptr<QSslSocket> plain;
    QByteArray plainBuffer;
    qint64 plainFrames = 0;
};

Fixture &fixture()
{
    static int argc = 1;
    static char name[] = "bench_network_tls";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Fixture instance;
    return instance;
}

bool ready(benchmark::State &state)
{
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(fixture().error.toStdString().c_str());
        return false;
    }
    return true;
}

void BM_RoundTrip_Network(benchmark::State &state)
{
    if (!ready(state))
        return;
    qint64 room = 0;
    for (auto _ : state) {
        if (!fixture().networkRoundTrip(ClearChatHistoryRequest(Request::nextRequestId(), ++room, 100))) {
            state.SkipWithError("no response");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RoundTrip_PlainSocket(benchmark::State &state)
{
    if (!ready(state))
        return;
    qint64 room = 0;
    for (auto _ : state) {
        const QByteArray envelope = ClearChatHistoryRequest(Request::nextRequestId(), ++room, 100).toByteArray(false);
        if (!fixture().plainRoundTrip(envelope)) {
            state.SkipWithError("no response");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Chunks_Network(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QByteArray data(ChunkSize, 'a');
    qint64 offset = 0;
    for (auto _ : state) {
        if (!fixture().networkRoundTrip(AppendAttachmentChunkRequest(Request::nextRequestId(), 5, offset, data))) {
            state.SkipWithError("no response");
            return;
        }
        offset += ChunkSize;
    }
    state.SetBytesProcessed(state.iterations() * ChunkSize);
}

void BM_Chunks_PlainSocket(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QByteArray data(ChunkSize, 'a');
    qint64 offset = 0;
    for (auto _ : state) {
        const QByteArray envelope =
            AppendAttachmentChunkRequest(Request::nextRequestId(), 5, offset, data).toByteArray(false);
        if (!fixture().plainRoundTrip(envelope)) {
            state.SkipWithError("no response");
            return;
        }
        offset += ChunkSize;
    }
    state.SetBytesProcessed(state.iterations() * ChunkSize);
}

} // namespace

BENCHMARK(BM_RoundTrip_PlainSocket)->UseRealTime();
BENCHMARK(BM_RoundTrip_Network)->UseRealTime();
BENCHMARK(BM_Chunks_PlainSocket)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chunks_Network)->UseRealTime()->Unit(benchmark::kMillisecond);
