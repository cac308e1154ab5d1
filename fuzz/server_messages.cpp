// The local server's handling of what a client sends: arbitrary bytes go through the
// frame reader, the message factory and the dispatch table of one connection, at the
// stage the first byte picks (before the handshake, before the login, logged in), with
// the self-registration options it picks too (e-mail verified, open, off). The second
// byte cuts the stream into pieces of that size; a login or a registration waits for its
// password work before the next piece. Nothing may crash, and a logged-in connection always has
// a whole session that the server finds by its hash.
#include "ServerClock.h"
#include "ServerOptions.h"
#include "core/NetworkMessage.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using ombrix_server_impl::ClientConnection;
using ombrix_server_impl::ServerCore;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

class FixedClock : public ombrix_server::ServerClock
{
public:
    qint64 nowUtcInMillis() const override { return 1'800'000'000'000; }
};

struct Harness
{
    Harness()
    {
        qInstallMessageHandler(ignoreMessage);
        if (!QCoreApplication::instance())
            application = new QCoreApplication(argc, argv);
        ombrix_server::ServerOptions options;
        options.dataFolder = folder.filePath(QStringLiteral("data"));
        options.trustFolder = folder.filePath(QStringLiteral("trust"));
        options.port = 0;
        options.initialPassword = QStringLiteral("fuzz");
        options.passwordHashIterations = 1;
        options.clock = &clock;
        core = new ServerCore(options, nullptr);
        QString error;
        check(core->start(&error));
    }

    int argc = 1;
    char name[8] = "fuzzer";
    char *argv[2] = {name, nullptr};
    QCoreApplication *application = nullptr;
    QTemporaryDir folder;
    FixedClock clock;
    ServerCore *core = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Harness harness;
    if (size < 2)
        return 0;
    ServerCore &core = *harness.core;
    ClientConnection *connection = core.addConnection(new QSslSocket());
    const int stage = data[0] % 3;
    const int selfRegistrationMode = (data[0] / 3) % 3;
    core.setUserSelfRegistrationOptions(UserSelfRegistrationOptions(selfRegistrationMode != 2, selfRegistrationMode == 0));
    if (stage >= 1)
        connection->setStage(ClientConnection::Stage::AwaitingLogin);
    if (stage == 2) {
        connection->startSession(2, QStringLiteral("alice"), QByteArray(32, 's'), QByteArray(32, 'k'));
        core.registerSession(connection);
    }
    const size_t piece = size_t(data[1]) + 1;

    for (size_t offset = 2; offset < size; offset += piece) {
        const size_t length = std::min(piece, size - offset);
        connection->receive(QByteArray(reinterpret_cast<const char *>(data + offset), qsizetype(length)));
        if (connection->stage() == ClientConnection::Stage::LoggingIn || core.workerPool()->activeThreadCount() > 0) {
            core.workerPool()->waitForDone();
            QCoreApplication::processEvents();
            for (int turn = 0; turn < 100 && connection->stage() == ClientConnection::Stage::LoggingIn; ++turn)
                QCoreApplication::processEvents();
        }
        if (connection->stage() == ClientConnection::Stage::Closed)
            break;
    }
    check(core.loggedInConnectionCount() <= 1);
    if (connection->isLoggedIn()) {
        check(connection->userSessionId().size() == 32 && connection->udpCryptKey().size() == 32);
        check(core.sessionByHash(client_server_protocol::NetworkMessage::userSessionIdHash(
                  connection->userSessionId()))
              == connection);
    }

    connection->close(QStringLiteral("end of input"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    check(core.connectionCount() == 0);
    return 0;
}
