// The local server (ombrix-server as a subprocess, on loopback) under many clients.
//
// Exchange: 100, then 1,000 clients log in at once (retrying while the server says it
// is busy, as the real client does) and then post 20 short text messages each into a
// room of two, which the server stores and announces to both members. Baseline: the
// same clients, TLS connections and frames against a bare TLS frame relay in this
// process, which logs nobody in, stores nothing and passes each frame to the partner.
// Reports logins/s, relayed messages/s, the time ratios to the baseline and the
// server's resident and peak memory.
//
// Round trip: one good client pings the server 200 times, about 5 ms apart, first on a
// quiet server and then while 100 hostile clients flood it from a thread of their own
// (80 send typing states at half the per-connection rate limit, 20 post up to 50 texts
// of 100 kB each and never read what the server sends them). Reports the median, 95th
// percentile and longest round trip, the ratios of the flooded run to the quiet one,
// the flood's rate, how many hostile clients the server kept and its CPU share
// meanwhile.
#include "TypingStateBroadcast.h"
#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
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
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/TextMessageCreatedEvent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace csp = client_server_protocol;

// Has to be even, because the users are put into rooms in pairs, and at most 10,000 for the
// four-digit names to keep their width.
constexpr int MaxClientCount = 1000;
constexpr int MessagesPerClient = 20;
constexpr int HostileCount = 100;
// The hostile clients with indexes below this post large texts and stop reading; the other 80 send
// typing states. As 20 is even, no room mixes the two kinds.
constexpr int NonReaders = 20;
constexpr int PostsPerNonReader = 50;
// Per flooder every 10 ms: 1,000 a second, half the per-connection limit of 2,000, which
// the server counts as it reads, so that a burst after a busy moment stays within it.
constexpr int TypingStatesPerTick = 10;
constexpr int PingCount = 200;
// The good client of the round-trip runs; the hostile ones are the first users.
constexpr int GoodClientIndex = MaxClientCount - 1;
const QString Password = QStringLiteral("bench-password");

// Reuses an application that already exists, since Qt allows only one per process. argc and argv
// are static because the application keeps referring to them.
QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                               : new QCoreApplication(argc, argv);
    return app;
}

// Runs this thread's event loop until the condition holds, and returns false once the time is up.
// The condition is tested first, so one that already holds returns without handling any event.
// With a condition that is always false it serves as a pause during which sockets and timers go on
// working; the benchmarks use it so between runs.
bool runUntil(const std::function<bool()> &condition, int timeoutMs = 300000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Returns as soon as nothing is pending, so the loop polls instead of sleeping. That costs
        // CPU but notices an answer quickly.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A file that can't be opened gives an empty array, just like an empty file. The callers then end
// up with a null certificate, too few fields or no matching line.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pads the index to four digits: 7 becomes bench0007. The server's accounts and the logins both
// take their names from here.
QString userName(int index)
{
    return QStringLiteral("bench%1").arg(index, 4, 10, QLatin1Char('0'));
}

// Indexes 0 and 1 share room 1, and 6 and 7 share room 4. This relies on room ids counting up from
// 1, which createOrganisation checks.
qint64 roomOf(int index)
{
    return index / 2 + 1;
}

// The organisation: users bench0000..bench0999 (ids from 1), rooms of two (2k, 2k+1).
bool createOrganisation(const QString &dataFolder)
{
    QList<int> indexes;
    for (int i = 0; i < MaxClientCount; ++i)
        indexes.append(i);
    // Hashing is slow by design, so it is spread over the thread pool. Every user has the same
    // password, so the mapped function ignores its argument; the call blocks until there is one
    // hash per index.
    const QStringList hashes = QtConcurrent::blockingMapped<QStringList>(indexes, [](int) {
        return ombrix_server_impl::PasswordHasher::hash(Password, ombrix_server::ServerOptions::DefaultPasswordHashIterations);
    });
    ombrix_server_impl::ServerDatabase database;
    if (!database.open(dataFolder + QStringLiteral("/ombrix-server.sqlite"), nullptr))
        return false;
    return database.transaction([&] {
        for (int i = 0; i < MaxClientCount; ++i) {
            // User ids have to be index + 1, because the memberships below are added by computed
            // id. Any other id fails the whole set-up.
            if (database.addUser(userName(i), hashes[i], false) != i + 1)
                return false;
        }
        for (int pair = 0; pair < MaxClientCount / 2; ++pair) {
            // Pair 3, for example, must get room 4 and takes in the users with ids 7 and 8, which
            // are the indexes 6 and 7.
            const qint64 room = database.addRoom(QStringLiteral("Pair %1").arg(pair), 0);
            if (room != pair + 1 || !database.addMembership(2 * pair + 1, room, true)
                || !database.addMembership(2 * pair + 2, room, false))
                return false;
        }
        return true;
    });
}

// Raises the soft limit on open files to the hard limit, which needs no privileges. A failure is
// ignored and leaves the old limit. Child processes inherit the limit, so this has to run before
// the server is started.
void raiseDescriptorLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

struct ServerProcess
{
    // Declared before the process, so it is destroyed after it: the folder is removed only once
    // the server has been stopped.
    QTemporaryDir folder;
    QProcess process;
    quint16 port = 0;
    QSslCertificate ca;

    // With the benchmark's organisation, or an empty one.
    bool start(bool withOrganisation = true)
    {
        const QString data = folder.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        if (withOrganisation && !createOrganisation(data))
            return false;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        // Standard output is parsed below; errors go to the null device, so they don't pile up
        // unread in this process.
        process.setStandardErrorFile(QProcess::nullDevice());
        // The server goes with the benchmark, however that ends.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // The server's default caps; all clients come from one address, as an office does.
        process.start(QStringLiteral(OMBRIX_SERVER_EXECUTABLE),
                      {QStringLiteral("--data-dir"), data, QStringLiteral("--port"), QStringLiteral("0"),
                       QStringLiteral("--no-demo-data"), QStringLiteral("--trust-dir"),
                       folder.filePath(QStringLiteral("trust"))});
        // Collects across calls, since the line may arrive in pieces.
        QByteArray output;
        if (!runUntil([&] {
                output += process.readAllStandardOutput();
                const qsizetype at = output.indexOf("Listening on 127.0.0.1:");
                // Waits for the end of the line too, or a port such as 40123 could be read as 401.
                // If the process has ended without printing the line, the condition holds with
                // port still 0, so start() fails at once instead of after the full timeout.
                if (at < 0 || output.indexOf('\n', at) < 0)
                    return process.state() == QProcess::NotRunning;
                port = output.mid(output.lastIndexOf(':') + 1).trimmed().toUShort();
                return true;
            }))
            return false;
        // Read only after the server reports that it is listening. The clients trust this
        // certificate and no other, so start() fails without it.
        ca = QSslCertificate(readFile(data + QStringLiteral("/tls/ca.crt")));
        return port != 0 && !ca.isNull();
    }

    // Reads one figure from the process status in /proc. The field name is passed with its colon:
    // from "VmRSS:  12345 kB" the prefix is cut, the rest trimmed, and the first word gives 12345.
    // The result is -1 if no line starts with the field, as when the process is gone.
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
        // Asks the server to end and kills it only after ten seconds. Waiting here matters because
        // the data folder is removed right after.
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

// Started at the first use; stopped, and its folder removed, when the program ends.
ServerProcess &serverProcess()
{
    // Comes before the static server, since its QProcess needs the application.
    application();
    static ServerProcess server;
    // Initialised once, however many benchmarks call this function, so they share one server and
    // its memory figures carry over from run to run. The descriptor limit is raised first so that
    // the server inherits it.
    static const bool started = [] {
        raiseDescriptorLimit();
        return server.start();
    }();
    if (!started)
        qFatal("the server did not start");
    return server;
}

// CPU time the process has used so far, in seconds.
double cpuSeconds(qint64 pid)
{
    const QList<QByteArray> fields = readFile(QStringLiteral("/proc/%1/stat").arg(pid)).split(' ');
    // utime and stime, fields 14 and 15, after a name without spaces.
    if (fields.size() < 15)
        return 0;
    // Both figures are in clock ticks and cover all threads of the process. With 100 ticks a
    // second, 150 user and 100 system ticks make 2.5 seconds.
    return (fields[13].toDouble() + fields[14].toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

// One client connection: frames in, a handler per complete frame.
struct Client
{
    QSslSocket socket;
    // Holds bytes of a frame that has not fully arrived, until the next read completes it.
    QByteArray buffer;
    int index = 0;
    qint64 userId = -1;
    // Set once the client is in: by a successful login, or in the baseline by the echoed first
    // frame. From then on a lost connection is not opened again.
    bool ready = false;
    bool reading = true;
    // In the exchange, the number of messages from the partner. The flood's non-readers use it to
    // count the texts they have posted instead.
    int received = 0;
    quint16 port = 0;
    // Where the client connects from; null: the system's choice.
    QHostAddress from;
    // Must be set before connect(), since it is called without a check; onEncrypted may stay
    // empty.
    std::function<void(Client &, const QByteArray &)> onFrame;
    // Runs once TLS stands, on every (re)connection.
    std::function<void(Client &)> onEncrypted;

    // Call it once per client: it installs the signal handlers, and reconnecting goes through
    // open() alone. The handlers capture this, so a Client must not change its address; the
    // vectors therefore hold pointers.
    void connect(quint16 serverPort, const QSslCertificate &ca)
    {
        port = serverPort;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({ca});
        socket.setSslConfiguration(configuration);
        QObject::connect(&socket, &QSslSocket::readyRead, [this] {
            if (!reading)
                return;
            buffer.append(socket.readAll());
            // One read can bring several frames or only part of one. The loop hands on each
            // complete frame and leaves the rest in the buffer.
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength);
                if (frame.isNull())
                    return;
                onFrame(*this, frame.data());
            }
        });
        QObject::connect(&socket, &QSslSocket::encrypted, [this] {
            if (onEncrypted)
                onEncrypted(*this);
        });
        // A client not yet in is let in again later, as the real client reconnects.
        QObject::connect(&socket, &QSslSocket::disconnected, [this] {
            if (ready)
                return;
            // The socket is the timer's context object, so the call is dropped if the client is
            // destroyed within the 100 ms.
            QTimer::singleShot(100, &socket, [this] {
                // Half a frame from the old connection would otherwise be joined to the first
                // bytes of the new one and spoil the framing.
                buffer.clear();
                open();
            });
        });
        open();
    }
    void open()
    {
        if (from.isNull()) {
            socket.connectToHostEncrypted(QStringLiteral("localhost"), port);
            return;
        }
        // Port 0 lets the system pick the port on the given address. The connection is then held
        // to IPv4, because a socket bound to a 127.x address can't reach an IPv6 localhost. The
        // name is still passed on for the check of the server's certificate.
        socket.bind(from, 0);
        socket.connectToHostEncrypted(QStringLiteral("localhost"), port, QStringLiteral("localhost"),
                                      QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    }
    // Caps the socket's read buffer, which has no limit by default. Once 16 KiB lie unread, the
    // socket stops taking data from the system, the receive window fills up, and what the server
    // sends has to wait on its side.
    void stopReading()
    {
        reading = false;
        socket.setReadBufferSize(16 * 1024);
    }
    // May be called before TLS stands, since QSslSocket keeps the data and sends it encrypted
    // after the handshake. The baseline relies on this.
    void sendPayload(const QByteArray &payload) { socket.write(DataFrame(payload).toByteArray()); }
    void send(const csp::NetworkMessage &message) { sendPayload(message.toByteArray(false)); }
};

// The protocol's way in: handshake, set-up, login; a refused login (the server busy
// with other logins) is tried again shortly after.
void startLogin(Client &client)
{
    client.send(csp::HandshakeRequest(csp::Request::nextRequestId(), 21,
                                      HostPort(QStringLiteral("localhost"), client.port),
                                      csp::NetworkMessageType::all()));
}

// Used for the first attempt and for every retry; each gets a new request id.
void sendLogin(Client &client)
{
    client.send(csp::LoginRequest(csp::Request::nextRequestId(), userName(client.index), Password,
                                  ClientType::LinuxDesktop, QString(), true));
}

// Handles the login exchange; true when the frame was part of it.
bool handleLoginFrame(Client &client, const csp::NetworkMessage &message)
{
    // Each answer triggers the next step, so the exchange drives itself once startLogin has sent
    // the first request. The casts to concrete messages rest on the type tested here.
    switch (message.type()) {
    case csp::NetworkMessageType::HandshakeResponse:
        client.send(csp::InitConnectionRequest(csp::Request::nextRequestId(), QByteArray()));
        return true;
    case csp::NetworkMessageType::InitConnectionResponse:
        sendLogin(client);
        return true;
    case csp::NetworkMessageType::LoginResponse: {
        const auto &response = static_cast<const csp::LoginResponse &>(message);
        if (response.status().value() == LoginResponseStatus::Success) {
            // Lets the exchange tell the partner's messages from the client's own.
            client.userId = response.userId();
            client.ready = true;
        } else {
            // Tries again on the same connection, after any refusal and without a limit; the
            // timeout of the waiting caller is what ends it. The timer goes with the socket, so
            // the captured client is not used after its end.
            QTimer::singleShot(100, &client.socket, [&client] { sendLogin(client); });
        }
        return true;
    }
    default:
        return false;
    }
}

struct Figures
{
    double loginSeconds = 0;
    double relaySeconds = 0;
};
// Filled by the relay baseline and read by the server benchmark, keyed by client count: the run
// with 1,000 clients is compared only with the baseline for 1,000.
std::map<int, Figures> baselineFigures;

// Logs every client in, then has each send its messages to its partner; both phases timed.
template<typename Start, typename SendAll>
bool exchange(std::vector<std::unique_ptr<Client>> &clients, Start start, SendAll sendAll, Figures *figures)
{
    // The login time runs from the first connection attempt until the last client is in, so it
    // includes the TLS handshakes and any retries.
    QElapsedTimer timer;
    timer.start();
    for (auto &client : clients)
        start(*client);
    if (!runUntil([&] {
            return std::all_of(clients.begin(), clients.end(), [](const auto &c) { return c->ready; });
        })) {
        qWarning() << std::count_if(clients.begin(), clients.end(), [](const auto &c) { return c->ready; }) << "of"
                   << clients.size() << "clients got in";
        return false;
    }
    figures->loginSeconds = timer.nsecsElapsed() / 1e9;

    // Messages go out only once everyone is in. The relay drops a frame whose partner has not
    // introduced itself yet, and the count below would then never be reached.
    timer.restart();
    for (auto &client : clients)
        sendAll(*client);
    // Each client waits for the 20 messages of its partner, so the phase ends when the slowest
    // client has everything.
    if (!runUntil([&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](const auto &c) { return c->received >= MessagesPerClient; });
        })) {
        qWarning() << std::count_if(clients.begin(), clients.end(),
                                    [](const auto &c) { return c->received >= MessagesPerClient; })
                   << "of" << clients.size() << "clients got all their messages";
        return false;
    }
    figures->relaySeconds = timer.nsecsElapsed() / 1e9;
    return true;
}

void report(benchmark::State &state, int clientCount, const Figures &figures)
{
    state.counters["logins_per_s"] = clientCount / figures.loginSeconds;
    // Counts each message once, as posted: 1,000 clients with 20 messages each make 20,000, so a
    // phase of 2 seconds reports 10,000 per second.
    state.counters["relayed_per_s"] = clientCount * MessagesPerClient / figures.relaySeconds;
    state.counters["login_s"] = figures.loginSeconds;
    state.counters["relay_s"] = figures.relaySeconds;
}

// Both the server run and the baseline send these requests, so they push frames of the same kind
// and size. Index 0 and number 3 give "message 3 of bench0000" for room 1.
QByteArray messageOf(int index, int number)
{
    return csp::CreateTextMessageRequest(csp::Request::nextRequestId(), roomOf(index), 0, TextMessageType::Regular,
                                         TextMarkupType::TextPlain,
                                         QStringLiteral("message %1 of %2").arg(number).arg(userName(index)),
                                         QByteArray())
        .toByteArray(false);
}

// The bare relay: the first frame of a connection names its client index and is echoed;
// every later frame goes to the partner.
class FrameRelay : public QObject
{
public:
    // Has to be constructed on the thread that is to serve it, because the server and the sockets
    // it accepts belong to the thread that creates them.
    FrameRelay(const QSslCertificate &certificate, const QSslKey &key)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(configuration);
        // All clients connect at once, up to 1,000 of them. Both queues have room for twice that,
        // so that none is turned away before the loop below gets to it.
        server.setMaxPendingConnections(2 * MaxClientCount);
        server.setListenBacklogSize(2 * MaxClientCount);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (server.hasPendingConnections()) {
                auto *socket = static_cast<QSslSocket *>(server.nextPendingConnection());
                // The state of one connection, owned by the handler below and released with it. An
                // index of -1 means that the first frame has not arrived yet.
                auto buffer = std::make_shared<QByteArray>();
                auto index = std::make_shared<int>(-1);
                QObject::connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer, index] {
                    buffer->append(socket->readAll());
                    for (;;) {
                        const DataFrame frame = DataFrame::readFrom(buffer.get(), DataFrame::DefaultMaxDataLength);
                        if (frame.isNull())
                            return;
                        const QByteArray bytes = frame.toByteArray();
                        // The first four bytes of the first frame are the client's index in
                        // little-endian order, so that frame must hold at least four bytes.
                        if (*index < 0) {
                            *index = qFromLittleEndian<qint32>(frame.data().constData());
                            sockets.insert(*index, socket);
                            socket->write(bytes);
                        } else if (QSslSocket *partner = sockets.value(*index ^ 1)) {
                            // Flipping the lowest bit finds the other member of the pair: 6 and 7
                            // lead to each other, as do 0 and 1. These are the same pairs that
                            // roomOf makes. A frame for a partner not yet known is dropped.
                            partner->write(bytes);
                        }
                    }
                });
            }
        });
        // The system picks a free port, which the clients read back from the server.
        server.listen(QHostAddress::LocalHost, 0);
    }

    QSslServer server;
    // Does not own the sockets; they are children of the server and go with it.
    QHash<int, QSslSocket *> sockets;
};

void BM_BaselineTlsFrameRelay(benchmark::State &state)
{
    const int clientCount = int(state.range(0));
    ServerProcess &process = serverProcess();
    // The relay uses the real server's certificate and key, so the clients verify the same chain
    // and do the same TLS work in both benchmarks.
    const QString tls = process.folder.filePath(QStringLiteral("data/tls/"));
    const QSslCertificate certificate(readFile(tls + QStringLiteral("server.crt")));
    const QSslKey key(readFile(tls + QStringLiteral("server.key")), QSsl::Ec);
    for (auto _ : state) {
        QThread thread;
        thread.start();
        FrameRelay *relay = nullptr;
        // Lives on the relay's thread and only serves to run code there. The thread has to be
        // running first, because a blocking call to a thread without an event loop would not
        // return.
        QObject context;
        context.moveToThread(&thread);
        // Returns when the relay has been built, so the pointer and its port can be used right
        // below.
        QMetaObject::invokeMethod(&context, [&] { relay = new FrameRelay(certificate, key); },
                                  Qt::BlockingQueuedConnection);
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < clientCount; ++i) {
            clients.push_back(std::make_unique<Client>());
            clients.back()->index = i;
            // The echo of the first frame marks the client as in. Every later frame comes from the
            // partner and is counted.
            clients.back()->onFrame = [](Client &client, const QByteArray &) {
                if (client.ready)
                    ++client.received;
                else
                    client.ready = true;
            };
        }
        const auto start = [&](Client &client) {
            client.connect(relay->server.serverPort(), process.ca);
            // The index comes first, in four bytes: client 258 sends 2, 1, 0, 0. A login request
            // follows, so that the opening frame is about as large as a real login. It is written
            // before the handshake is done and waits in the socket.
            QByteArray hello(4, Qt::Uninitialized);
            qToLittleEndian<qint32>(client.index, hello.data());
            client.sendPayload(hello + csp::LoginRequest(1, userName(0), Password, ClientType::LinuxDesktop, QString(), true)
                                           .toByteArray(false));
        };
        const auto sendAll = [&](Client &client) {
            for (int m = 0; m < MessagesPerClient; ++m)
                client.sendPayload(messageOf(client.index, m));
        };
        // A reference into the map, so the figures remain for the server benchmark to compare
        // with.
        Figures &figures = baselineFigures[clientCount];
        if (!exchange(clients, start, sendAll, &figures))
            state.SkipWithError("the relay did not finish");
        report(state, clientCount, figures);
        clients.clear();
        // The relay is deleted on its own thread, where its sockets live. Only then is the thread
        // stopped, and it is waited for because a QThread must not be destroyed while running.
        QMetaObject::invokeMethod(&context, [&] { delete relay; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
}

void BM_ServerLoginAndRelay(benchmark::State &state)
{
    const int clientCount = int(state.range(0));
    ServerProcess &process = serverProcess();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < clientCount; ++i) {
            clients.push_back(std::make_unique<Client>());
            clients.back()->index = i;
            clients.back()->onEncrypted = startLogin;
            clients.back()->onFrame = [](Client &client, const QByteArray &payload) {
                // The message is owned here and freed after each frame. A null pointer means that
                // the payload could not be decoded, and the frame is skipped.
                std::unique_ptr<csp::NetworkMessage> message(csp::NetworkMessage::createFromByteArray(payload));
                if (!message || handleLoginFrame(client, *message))
                    return;
                // The partner's messages; the client's own come back to it too.
                if (message->type() == csp::NetworkMessageType::TextMessageCreatedEvent
                    && static_cast<const csp::TextMessageCreatedEvent &>(*message).textMessage().userId()
                        != client.userId)
                    ++client.received;
            };
        }
        // Unlike in the baseline nothing is sent here; startLogin runs once TLS stands, and again
        // after each reconnection.
        const auto start = [&](Client &client) { client.connect(process.port, process.ca); };
        const auto sendAll = [&](Client &client) {
            for (int m = 0; m < MessagesPerClient; ++m)
                client.sendPayload(messageOf(client.index, m));
        };
        Figures figures;
        if (!exchange(clients, start, sendAll, &figures))
            state.SkipWithError("the exchange did not finish");
        report(state, clientCount, figures);
        const auto baseline = baselineFigures.find(clientCount);
        // Without a baseline for this client count, for instance when only this benchmark was
        // selected, the ratios are left out.
        if (baseline != baselineFigures.end() && baseline->second.loginSeconds > 0) {
            state.counters["login_time_vs_baseline"] = figures.loginSeconds / baseline->second.loginSeconds;
            state.counters["relay_time_vs_baseline"] = figures.relaySeconds / baseline->second.relaySeconds;
        }
        // Read while the clients are still connected, so their connections are included. VmHWM is
        // the peak since the server started and so covers earlier benchmarks as well.
        state.counters["server_rss_kb"] = double(process.statusKb("VmRSS:"));
        state.counters["server_peak_rss_kb"] = double(process.statusKb("VmHWM:"));
        clients.clear();
        // The server sees every connection end before the next run.
        runUntil([] { return false; }, 500);
    }
}

// Hostile clients on a thread of their own, so that the good client's thread measures
// only the server.
class Flood : public QObject
{
public:
    // Must run on the flood's own thread, as the sockets and the timer belong to the thread that
    // creates them. It only starts the logins and returns; inCount() tells how many are done.
    explicit Flood(quint16 port, const QSslCertificate &ca)
    {
        for (int i = 0; i < HostileCount; ++i) {
            auto client = std::make_unique<Client>();
            client->index = i;
            client->onEncrypted = startLogin;
            client->onFrame = [](Client &c, const QByteArray &payload) {
                std::unique_ptr<csp::NetworkMessage> message(csp::NetworkMessage::createFromByteArray(payload));
                if (message)
                    handleLoginFrame(c, *message);
            };
            // Connecting before the move into the vector is fine, because only the pointer moves
            // and the client keeps the address its handlers captured.
            client->connect(port, ca);
            m_clients.push_back(std::move(client));
        }
        // Letters that do not compress away, so that what the server sends back is large.
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        // A fixed seed, so every run posts the same text.
        QRandomGenerator random(5);
        m_largeText = QString(100 * 1000, Qt::Uninitialized);
        for (QChar &c : m_largeText)
            c = QLatin1Char(letters[random.bounded(int(sizeof letters) - 1)]);
        // A hundred ticks a second. With ten states per tick, the 80 flooders together reach at
        // most 80,000 messages a second.
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

    // Like the other counts, to be called on the flood's thread, where the clients change; the
    // benchmark does so through its context object.
    int inCount() const
    {
        return int(std::count_if(m_clients.begin(), m_clients.end(), [](const auto &c) { return c->ready; }));
    }

private:
    // Gives every client that is in one turn. Clients still logging in are passed over, so the
    // flood grows as the logins succeed.
    void tick()
    {
        for (auto &client : m_clients) {
            if (!client->ready)
                continue;
            // Each sends more while its own socket still takes bytes.
            if (client->socket.bytesToWrite() + client->socket.encryptedBytesToWrite() >= 64 * 1024)
                continue;
            if (client->index < NonReaders) {
                // Never reads.
                if (client->reading)
                    client->stopReading();
                // Counts posts here, since these clients no longer read anything. It goes up only
                // when the socket had room, so each client posts 50 texts in the end, however long
                // that takes; after that it just stays connected.
                if (client->received++ >= PostsPerNonReader)
                    continue;
                client->send(csp::CreateTextMessageRequest(csp::Request::nextRequestId(), roomOf(client->index), 0,
                                                           TextMessageType::Regular, TextMarkupType::TextPlain,
                                                           m_largeText, QByteArray()));
                ++m_sent;
            } else {
                for (int i = 0; i < TypingStatesPerTick; ++i)
                    client->send(csp::TypingStateBroadcast(client->userId, roomOf(client->index), i % 2 == 0, -1, 0));
                m_sent += TypingStatesPerTick;
            }
        }
    }

public:
    // Messages handed to the sockets, which can be more than the server has read so far.
    qint64 sentCount() const { return m_sent; }
    // Looks at the sockets because ready stays set after a disconnection, so inCount() would not
    // show the clients that the server has dropped.
    int connectedCount() const
    {
        return int(std::count_if(m_clients.begin(), m_clients.end(), [](const auto &c) {
            return c->socket.state() == QAbstractSocket::ConnectedState;
        }));
    }

private:
    std::vector<std::unique_ptr<Client>> m_clients;
    qint64 m_sent = 0;
    QString m_largeText;
    QTimer m_timer;
};

struct RoundTrips
{
    double medianMs = 0;
    double p95Ms = 0;
    double maxMs = 0;
};
// Only key 0 is used. The quiet run writes it and the flooded run reads it, so the quiet run has
// to come first.
std::map<int, RoundTrips> quietRoundTrips;

void BM_GoodClientRoundTrip(benchmark::State &state)
{
    const bool flooded = state.range(0) != 0;
    ServerProcess &process = serverProcess();
    for (auto _ : state) {
        QThread thread;
        QObject context;
        Flood *flood = nullptr;
        if (flooded) {
            thread.start();
            // Only the flooded run moves the context; in the quiet run the thread is never started
            // and flood stays null.
            context.moveToThread(&thread);
            QMetaObject::invokeMethod(&context, [&] { flood = new Flood(process.port, process.ca); },
                                      Qt::BlockingQueuedConnection);
            int in = 0;
            runUntil(
                [&] {
                    // The count is taken on the flood's thread while this one waits, so the
                    // clients are not read during a change.
                    QMetaObject::invokeMethod(&context, [&] { in = flood->inCount(); }, Qt::BlockingQueuedConnection);
                    return in == HostileCount;
                },
                120000);
            if (in < HostileCount) {
                qWarning() << in << "of" << HostileCount << "hostile clients got in";
                state.SkipWithError("the hostile clients did not log in");
            }
            // Let the flood build up.
            runUntil([] { return false; }, 2000);
        }

        Client good;
        good.index = GoodClientIndex;
        good.onEncrypted = startLogin;
        QElapsedTimer sent;
        int answered = 0;
        int expectedId = 0;
        QList<double> roundTrips;
        good.onFrame = [&](Client &client, const QByteArray &payload) {
            std::unique_ptr<csp::NetworkMessage> message(csp::NetworkMessage::createFromByteArray(payload));
            if (!message || handleLoginFrame(client, *message))
                return;
            // Only the answer to the ping in flight counts; anything else that reaches this client
            // is ignored.
            if (message->type() == csp::NetworkMessageType::TcpPingResponse
                && static_cast<const csp::TcpPingResponse &>(*message).requestId() == expectedId) {
                roundTrips.append(sent.nsecsElapsed() / 1e6);
                ++answered;
            }
        };
        good.connect(process.port, process.ca);
        if (!runUntil([&] { return good.ready; }))
            state.SkipWithError("the good client did not log in");
        // The flood's count and the server's CPU time are noted just before the pings, so that the
        // rates leave out the logins and the build-up.
        qint64 floodSentBefore = 0;
        if (flood)
            QMetaObject::invokeMethod(&context, [&] { floodSentBefore = flood->sentCount(); },
                                      Qt::BlockingQueuedConnection);
        const double serverCpuBefore = cpuSeconds(process.process.processId());
        QElapsedTimer pingPhase;
        pingPhase.start();
        for (int i = 0; i < PingCount; ++i) {
            expectedId = csp::Request::nextRequestId();
            // Started before the request is built, so the round trip includes encoding, sending
            // and decoding on this side.
            sent.start();
            good.send(csp::TcpPingRequest(expectedId, i, 0));
            // The next ping waits for this answer, so only one is in flight and the number
            // answered tells which one came back. One minute without an answer ends the series.
            if (!runUntil([&] { return answered == i + 1; }, 60000)) {
                state.SkipWithError("a ping was not answered");
                break;
            }
            // A ping every 5 ms or so, as a client that is being used.
            runUntil([] { return false; }, 5);
        }
        // The length of the whole ping phase, pauses included. A server that used 1.5 CPU seconds
        // in a phase of 3 seconds has a share of 0.5; with several busy threads the share can
        // exceed 1.
        const double pingSeconds = pingPhase.nsecsElapsed() / 1e9;
        // How busy the server was meanwhile: its CPU share, and what the flood sent.
        state.counters["server_cpu_share"] = (cpuSeconds(process.process.processId()) - serverCpuBefore) / pingSeconds;
        if (flood) {
            qint64 floodSentAfter = 0;
            QMetaObject::invokeMethod(&context, [&] { floodSentAfter = flood->sentCount(); },
                                      Qt::BlockingQueuedConnection);
            state.counters["flood_messages_per_s"] = (floodSentAfter - floodSentBefore) / pingSeconds;
            int connected = 0;
            QMetaObject::invokeMethod(&context, [&] { connected = flood->connectedCount(); },
                                      Qt::BlockingQueuedConnection);
            state.counters["hostile_still_connected"] = connected;
        }
        std::sort(roundTrips.begin(), roundTrips.end());
        RoundTrips figures;
        if (!roundTrips.isEmpty()) {
            // With 200 sorted values this takes index 100, the upper of the two middle ones, and
            // index 190 for the 95th percentile. Both indexes stay in range down to a single
            // value.
            figures.medianMs = roundTrips.at(roundTrips.size() / 2);
            figures.p95Ms = roundTrips.at(roundTrips.size() * 95 / 100);
            figures.maxMs = roundTrips.last();
        }
        state.counters["rtt_median_ms"] = figures.medianMs;
        state.counters["rtt_p95_ms"] = figures.p95Ms;
        state.counters["rtt_max_ms"] = figures.maxMs;
        state.counters["server_rss_kb"] = double(process.statusKb("VmRSS:"));
        if (flooded) {
            // If the quiet run did not take place, this creates an entry of zeros, and the test
            // below leaves the ratios out.
            const RoundTrips &quiet = quietRoundTrips[0];
            if (quiet.medianMs > 0) {
                state.counters["rtt_median_vs_quiet"] = figures.medianMs / quiet.medianMs;
                state.counters["rtt_p95_vs_quiet"] = figures.p95Ms / quiet.p95Ms;
            }
            // Deleted on its own thread for the same reason it was created there, and before that
            // thread stops.
            QMetaObject::invokeMethod(&context, [&] { delete flood; }, Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait();
        } else {
            quietRoundTrips[0] = figures;
        }
        good.socket.disconnectFromHost();
        // Gives the disconnection time to go out before the client is destroyed and the next run
        // starts.
        runUntil([] { return false; }, 500);
    }
}

constexpr int CrowdLogins = 100;
// With 20 connections from each of these addresses and 300 more from a single one, the crowd comes
// to 2,300.
constexpr int CrowdAddresses = 100;
constexpr int SilentPerCrowdAddress = 20;
constexpr int SilentOfCrowdedAddress = 300;
// Carried from the quiet run to the crowded one; 0 means that it was not measured, and the ratio
// is then left out.
double quietCrowdLoginSeconds = 0;

QHostAddress loopback(int third, int fourth)
{
    return QHostAddress(QStringLiteral("127.0.%1.%2").arg(third).arg(fourth));
}

void BM_LoginsBesideSilentCrowd(benchmark::State &state)
{
    const bool crowded = state.range(0) != 0;
    ServerProcess &process = serverProcess();
    for (auto _ : state) {
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        const auto openSilent = [&](const QHostAddress &from, int count) {
            for (int i = 0; i < count; ++i) {
                // Plain TCP sockets that send nothing, not even the start of a TLS handshake.
                auto socket = std::make_unique<QTcpSocket>();
                socket->bind(from, 0);
                socket->connectToHost(QHostAddress(QHostAddress::LocalHost), process.port);
                silent.push_back(std::move(socket));
            }
        };
        if (crowded) {
            for (int a = 0; a < CrowdAddresses; ++a)
                openSilent(loopback(10, 1 + a), SilentPerCrowdAddress);
            openSilent(loopback(20, 1), SilentOfCrowdedAddress);
            // A connection that was refused counts as settled too, or the wait would run to its
            // full minute as soon as the server turned one away.
            runUntil([&] {
                return std::all_of(silent.begin(), silent.end(), [](const auto &s) {
                    return s->state() == QAbstractSocket::ConnectedState
                        || s->state() == QAbstractSocket::UnconnectedState;
                });
            }, 60000);
            // The server takes them in.
            runUntil([] { return false; }, 1000);
        }
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < CrowdLogins; ++i) {
            auto client = std::make_unique<Client>();
            client->index = i;
            // A third from addresses of their own, a third from the crowd's, a third from the crowded one.
            const QHostAddress from[] = {loopback(30, 1 + i), loopback(10, 1 + i % CrowdAddresses), loopback(20, 1)};
            client->from = from[i % 3];
            client->onEncrypted = startLogin;
            client->onFrame = [](Client &c, const QByteArray &payload) {
                std::unique_ptr<csp::NetworkMessage> message(csp::NetworkMessage::createFromByteArray(payload));
                if (message)
                    handleLoginFrame(c, *message);
            };
            clients.push_back(std::move(client));
        }
        QElapsedTimer timer;
        timer.start();
        for (auto &client : clients)
            client->connect(process.port, process.ca);
        // The result is not needed: after a timeout the count below shows how many got in, and the
        // time is then about a minute.
        runUntil([&] { return std::all_of(clients.begin(), clients.end(), [](const auto &c) { return c->ready; }); },
                 60000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const int in = int(std::count_if(clients.begin(), clients.end(), [](const auto &c) { return c->ready; }));
        state.counters["logins_succeeded"] = in;
        state.counters["logins_tried"] = CrowdLogins;
        state.counters["login_s"] = seconds;
        // Shows how much of the crowd the server still held when the logins were over; it is 0 in
        // the quiet run.
        state.counters["silent_still_connected"] = double(std::count_if(
            silent.begin(), silent.end(), [](const auto &s) { return s->state() == QAbstractSocket::ConnectedState; }));
        if (!crowded)
            quietCrowdLoginSeconds = seconds;
        else if (quietCrowdLoginSeconds > 0)
            state.counters["login_time_vs_quiet"] = seconds / quietCrowdLoginSeconds;
        if (in < CrowdLogins)
            state.SkipWithError("not every login succeeded");
        clients.clear();
        silent.clear();
        runUntil([] { return false; }, 500);
    }
}

// The number of connections in one storm. The memory is read after each of the storms, to show
// whether it keeps growing or levels off.
constexpr int StormSize = 10000;
constexpr int StormCount = 3;

// The storm's connections: TLS handshakes that say nothing afterwards.
int silentStorm(quint16 port, const QSslCertificate &ca)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({ca});
    std::vector<std::unique_ptr<QSslSocket>> sockets;
    int done = 0;
    int encrypted = 0;
    for (int i = 0; i < StormSize; ++i) {
        auto socket = std::make_unique<QSslSocket>();
        QSslSocket *raw = socket.get();
        raw->setSslConfiguration(configuration);
        // A socket can report more than one of encryption, an error and a disconnection. The
        // shared flag makes it count once, whichever comes first.
        auto finished = std::make_shared<bool>(false);
        const auto finish = [&done, finished] {
            if (!std::exchange(*finished, true))
                ++done;
        };
        QObject::connect(raw, &QSslSocket::encrypted, [&encrypted, finish] {
            ++encrypted;
            finish();
        });
        QObject::connect(raw, &QSslSocket::errorOccurred, finish);
        QObject::connect(raw, &QSslSocket::disconnected, finish);
        raw->bind(QHostAddress(QStringLiteral("127.0.%1.%2").arg(1 + i / 250 % 200).arg(1 + i % 250)), 0);
        raw->connectToHostEncrypted(QStringLiteral("localhost"), port, QStringLiteral("localhost"),
                                    QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
        sockets.push_back(std::move(socket));
    }
    // Sockets that are through stay open until all have settled or two minutes have passed, so the
    // server has to hold them at the same time.
    runUntil([&] { return done == StormSize; }, 120000);
    for (const auto &socket : sockets)
        socket->abort();
    // Only completed handshakes; sockets that failed are settled but not counted here.
    return encrypted;
}

void BM_SilentConnectionStorm(benchmark::State &state)
{
    // Needed here because this benchmark does not go through serverProcess(). The limit is again
    // raised before the server starts, so that both processes have it.
    application();
    raiseDescriptorLimit();
    for (auto _ : state) {
        // A server of its own with no users, so that its memory starts fresh and is not shaped by
        // the earlier benchmarks.
        ServerProcess process;
        if (!process.start(false)) {
            state.SkipWithError("the server did not start");
            return;
        }
        // Lets the start-up settle before the idle figure is taken, on which the final ratio
        // rests.
        runUntil([] { return false; }, 2000);
        const qint64 idle = process.statusKb("VmRSS:");
        qint64 after = 0;
        int encrypted = 0;
        for (int storm = 0; storm < StormCount; ++storm) {
            encrypted += silentStorm(process.port, process.ca);
            // Half a minute for the server to clear away the closed connections, so the reading
            // shows what it keeps and not what it is still releasing.
            runUntil([] { return false; }, 30000);
            after = process.statusKb("VmRSS:");
            state.counters["server_rss_kb_after_storm_" + std::to_string(storm + 1)] = double(after);
        }
        state.counters["server_rss_kb_idle"] = double(idle);
        state.counters["server_peak_rss_kb"] = double(process.statusKb("VmHWM:"));
        // Uses the reading after the last storm.
        state.counters["after_vs_idle"] = double(after) / double(idle);
        state.counters["handshakes_per_storm"] = encrypted / double(StormCount);
    }
}

} // namespace

// Registered before the server benchmark because benchmarks run in this order and that one reads
// the baseline's figures. One iteration is a whole exchange. Real time is used because much of the
// work happens in other threads and in the server process, which this thread's CPU time would
// miss.
BENCHMARK(BM_BaselineTlsFrameRelay)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerLoginAndRelay)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The quiet run, argument 0, has to come before the flooded one, which is compared with it.
BENCHMARK(BM_GoodClientRoundTrip)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Here too argument 0 is the quiet run and comes first, since the crowded run divides by its login
// time.
BENCHMARK(BM_LoginsBesideSilentCrowd)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SilentConnectionStorm)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
