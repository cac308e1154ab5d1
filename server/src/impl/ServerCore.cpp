/*
 * Runs the server on one event loop: opens the stores and listeners, admits connections, hands
 * messages to their handlers and carries events to users and rooms. Work is gathered into turns;
 * endTurn, queued once per turn, commits the database writes before the connections finish their
 * output. A connection goes from the gate's admission to registerSession at login, and leaves
 * through onConnectionEnding and onConnectionClosed. A repeating timer enforces deadlines and
 * budgets, and stop takes back what start set up, even after a start that failed halfway.
 */
#include "impl/ServerCore.h"

#include "DataSyncRequiredEvent.h"
#include "Server.h"
#include "ServerClock.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/Request.h"
#include "core/Response.h"
#include "impl/ClientConnection.h"
#include "impl/DemoOrganisation.h"
#include "impl/LogText.h"
#include "impl/MemoryBudget.h"
#include "impl/MessageHandlerTable.h"
#include "impl/PasswordHasher.h"
#include "impl/SelfRegistrationState.h"
#include "impl/TlsListener.h"
#include "impl/UdpPeer.h"
#include "impl/handlers/AttachmentHandlers.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>

#include <malloc.h>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// Deadlines are only looked at this often, so a connection can outlive its limit by about a
// second.
constexpr int IdleCheckIntervalInMillis = 1000;
// Memory goes back to the system once at least this many of the connections open at
// once have gone, and at least half of them.
constexpr int CrowdSize = 64;
constexpr int GeneratedPasswordLength = 16;
// Password checks that may wait for a worker thread, per thread.
constexpr int PendingPasswordChecksPerThread = 4;

// What the server writes without being asked, and the voice frames it relays by UDP.
constexpr csp::NetworkMessageType::Value ServerSentTypes[] = {
    csp::NetworkMessageType::UserIntercomSummaryChangedEvent,
    csp::NetworkMessageType::TransmitOpusFrameCommand,
    csp::NetworkMessageType::OpusFrameEvent,
    csp::NetworkMessageType::TransmitAudioFrameCommand,
    csp::NetworkMessageType::AudioFrameEvent,
    csp::NetworkMessageType::ServerErrorEvent,
    csp::NetworkMessageType::DataSyncRequiredEvent,
    csp::NetworkMessageType::UdpCryptKeyChangedEvent,
    csp::NetworkMessageType::TextMessageCreatedEvent,
    csp::NetworkMessageType::TextMessageChangedEvent,
    csp::NetworkMessageType::TextMessageDeletedEvent,
    csp::NetworkMessageType::PresenceStatusChangedEvent,
    csp::NetworkMessageType::UserSessionCreatedEvent,
    csp::NetworkMessageType::UserSessionDeletedEvent,
    csp::NetworkMessageType::AttachmentCreatedEvent,
    csp::NetworkMessageType::AttachmentChangedEvent,
    csp::NetworkMessageType::AttachmentDeletedEvent,
    csp::NetworkMessageType::AttachmentUploadProgressEvent,
    csp::NetworkMessageType::UserPictureChangedEvent,
    csp::NetworkMessageType::RoomPictureChangedEvent,
    csp::NetworkMessageType::IncomingDialingStartedEvent,
    csp::NetworkMessageType::CallAcceptedEvent,
    csp::NetworkMessageType::CallEndedEvent,
    csp::NetworkMessageType::NudgeEvent,
    csp::NetworkMessageType::SmtpServerOptionsChangedEvent,
    csp::NetworkMessageType::DirectoryServerOptionsChangedEvent,
    csp::NetworkMessageType::ServerPushNotificationOptionsChangedEvent,
    csp::NetworkMessageType::UserSelfRegistrationOptionsChangedEvent,
    csp::NetworkMessageType::WebClientOptionsChangedEvent,
    csp::NetworkMessageType::ScreenVideoFrameEvent,
    csp::NetworkMessageType::ScreenSharingFinishedEvent,
    csp::NetworkMessageType::KeyFrameForScreenSharingRequiredEvent,
    csp::NetworkMessageType::RemoteControlEnabledEvent,
};

// Where a mail goes while the server has no mail transport.
const char *const OutboxFolderName = "outbox";
// The stored self-registration options.
const char *const UserSelfRegistrationOptionsProperty = "user_self_registration_options";

QString defaultTrustFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Ombrix/ca-certificates");
}

} // namespace

// The login throttle's limit rests on the thread count given to the worker pool below, and both
// expressions have to change together. With 8 ideal threads the pool gets 4 and 16 checks may
// wait; with 1 ideal thread the minimum of 2 applies and 8 may wait.
ServerCore::ServerCore(const ombrix_server::ServerOptions &options, ombrix_server::Server *facade)
    : m_options(options)
    , m_facade(facade)
    , m_clock(options.clock ? options.clock : ombrix_server::ServerClock::system())
    , m_budget(std::make_shared<MemoryBudget>(options.memoryBudgetBytes))
    , m_gate(ConnectionGate::Limits{options.maxConnections, options.maxPendingConnections,
                                    options.maxPendingConnectionsPerAddress})
    , m_loginThrottle(PendingPasswordChecksPerThread * qMax(2, QThread::idealThreadCount() / 2))
    , m_intercomRelay(this)
    , m_callRelay(this)
    , m_screenSharingRelay(this)
{
    for (const MessageHandlerRow &row : messageHandlerTable()) {
        // The handshake lists what the server answers on either channel: clients learn
        // from it whether UDP pings are answered.
        m_supportedMessageTypes.insert(short(row.type.value()));
        // A response is listed along with its request; Unknown stands for a type that has no
        // response.
        if (row.type.responseType() != csp::NetworkMessageType::Unknown)
            m_supportedMessageTypes.insert(short(row.type.responseType().value()));
    }
    for (const auto type : ServerSentTypes)
        m_supportedMessageTypes.insert(short(type));
    // Removed last, so this option wins over both sources above. It changes only what is
    // announced: dispatch looks up the handler table and not this set.
    for (const short type : options.unlistedMessageTypes)
        m_supportedMessageTypes.remove(type);
    m_workerPool.setMaxThreadCount(qMax(2, QThread::idealThreadCount() / 2));
}

ServerCore::~ServerCore()
{
    stop();
    // Connections closed earlier and waiting for their deletion go before the members.
    qDeleteAll(findChildren<ClientConnection *>(Qt::FindDirectChildrenOnly));
}

qint64 ServerCore::nowUtcInMillis() const
{
    return m_clock->nowUtcInMillis();
}

qint64 ServerCore::elapsedMillis() const
{
    return m_clock->elapsedMillis();
}

bool ServerCore::start(QString *errorText)
{
    const auto fail = [&](const QString &text) {
        if (errorText)
            *errorText = text;
        stop();
        return false;
    };
    if (m_started)
        return fail(QStringLiteral("The server is already started"));
    if (m_options.dataFolder.isEmpty())
        return fail(QStringLiteral("No data folder given"));
    if (!QDir().mkpath(m_options.dataFolder))
        return fail(QStringLiteral("Cannot create the data folder %1").arg(m_options.dataFolder));
    // Password hashes and keys live here: owner-only, also when the operator made the
    // folder beforehand.
    QFile::setPermissions(m_options.dataFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Set before the first resource is opened. stop returns at once while this is false, so a
    // failure further down would otherwise leave the database and the listener open.
    m_started = true;

    QString error;
    const QString databaseFilePath = QDir(m_options.dataFolder).filePath(QStringLiteral("ombrix-server.sqlite"));
    if (!m_database.open(databaseFilePath, &error))
        return fail(error);
    m_healthSampler.start(nowUtcInMillis(), m_options.dataFolder, databaseFilePath);
    m_serverId = m_database.serverId();
    if (m_serverId.isEmpty())
        return fail(QStringLiteral("Cannot store the server id: %1").arg(m_database.lastErrorText()));
    if (!m_optionStore.open(m_options.dataFolder, &error))
        return fail(error);
    // Only a database without users gets the demo organisation, so a restart with the same option
    // leaves existing users and their passwords alone. A given password is used as it is;
    // otherwise a random one is made and kept for the caller.
    if (m_options.demoData && m_database.userCount() == 0) {
        const QString password = m_options.initialPassword.isEmpty()
            ? PasswordHasher::randomPassword(GeneratedPasswordLength)
            : m_options.initialPassword;
        if (password.isEmpty()
            || !DemoOrganisation::create(&m_database, password, m_options.passwordHashIterations, nowUtcInMillis()))
            return fail(QStringLiteral("Cannot create the demo organisation: %1").arg(m_database.lastErrorText()));
        m_createdInitialPassword = password;
        qInfo().noquote() << "Demo organisation created with the users" << DemoOrganisation::userNames().join(", ");
    }

    // Options given at start overwrite the stored ones; without them the stored ones stay. Either
    // way the values in use are read back from the database below.
    if (m_options.selfRegistration && !setUserSelfRegistrationOptions(*m_options.selfRegistration))
        return fail(QStringLiteral("Cannot store the self-registration options: %1").arg(m_database.lastErrorText()));
    m_selfRegistration = std::make_unique<SelfRegistrationState>(outboxFolderPath());
    const UserSelfRegistrationOptions selfRegistration = userSelfRegistrationOptions();
    if (selfRegistration.isUserSelfRegistrationEnabled())
        qInfo().noquote() << "Self-registration is on"
                          << (selfRegistration.isEmailVerificationRequired()
                                  ? QStringLiteral("with e-mail verification; mail goes to ")
                                      + m_selfRegistration->outbox.folderPath()
                                  : QStringLiteral("without e-mail verification"));

    CertificateStore certificates(QDir(m_options.dataFolder).filePath(QStringLiteral("tls")));
    if (!certificates.ensure(&m_credentials, &error))
        return fail(error);
    const QString trustFolder = m_options.trustFolder.isEmpty() ? defaultTrustFolder() : m_options.trustFolder;
    m_caCertificateFilePath = CertificateStore::exportCaCertificate(m_credentials.caCertificate, trustFolder, &error);
    // A failed export, seen by the empty path, is no reason to stop: the server can run without
    // the file, but clients then need another way to trust its certificate.
    if (m_caCertificateFilePath.isEmpty())
        qWarning().noquote() << "Clients will not trust this server by themselves:" << error;

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_credentials.certificate);
    configuration.setPrivateKey(m_credentials.key);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    // On the server's side this concerns the client's certificate: none is asked for, as users
    // identify themselves by logging in.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // The gate stays with ServerCore, and the listener reaches it through these callbacks. A
    // ticket of 0 from admit means that there is no place. Once a ClientConnection has the ticket,
    // onConnectionEnding is what gives it back.
    TlsListener::Admission admission;
    admission.admit = [this](const QHostAddress &address) { return admit(address); };
    admission.release = [this](quint64 ticket) { m_gate.ended(ticket); };
    admission.now = [this] { return nowUtcInMillis(); };
    m_listener = new TlsListener(configuration, std::move(admission), this);
    // Bursts of connections wait in the system's queue rather than being turned away.
    m_listener->setListenBacklogSize(1024);
    connect(m_listener, &TlsListener::connectionReady, this,
            [this](QSslSocket *socket, qint64 acceptedUtcInMillis, quint64 ticket) {
        // The connection is set up before readyRead is emitted by hand. The socket signals only
        // newly arrived bytes, so those already in its buffer could otherwise lie unread until the
        // client sends more.
        addConnection(socket, acceptedUtcInMillis, ticket);
        // Bytes that arrived with the end of the TLS handshake.
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(socket, &QSslSocket::readyRead, Qt::QueuedConnection);
    });
    // UDP uses the TCP port's number. A free port picked for TCP may be taken for UDP by
    // another program, so a picked port is picked again a few times.
    m_udpPeer = new UdpPeer(this);
    // A fixed port gets one attempt, since another try would ask for the same number. With port 0
    // the TCP listener picks a number, UDP tries that one, and on a conflict the listener is
    // closed so that the next round can pick afresh, 16 rounds at most.
    const int attempts = m_options.port == 0 ? 16 : 1;
    for (int attempt = 1;; ++attempt) {
        if (!m_listener->listen(m_options.listenAddress, m_options.port))
            return fail(QStringLiteral("Cannot listen on %1:%2: %3")
                            .arg(m_options.listenAddress.toString())
                            .arg(m_options.port)
                            .arg(m_listener->errorString()));
        if (m_udpPeer->bind(address(), port(), &error))
            break;
        if (attempt == attempts)
            return fail(error);
        m_listener->close();
    }

    // Switched on after the setup above, whose writes are therefore not left waiting for a turn of
    // the event loop. From here on a write schedules the end of the turn that commits it.
    m_database.setWritesCommittedPerTurn(true, [this] { scheduleTurnEnd(); });
    resumeAttachmentVerifications(*this);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(IdleCheckIntervalInMillis);
    connect(m_idleTimer, &QTimer::timeout, this, &ServerCore::dropIdleConnections);
    m_idleTimer->start();

    qInfo().noquote() << "Listening on" << address().toString() + u':' + QString::number(port());
    if (!address().isLoopback())
        qWarning().noquote() << "The server is reachable from other hosts at" << address().toString();
    return true;
}

void ServerCore::stop()
{
    if (!m_started)
        return;
    // Cleared before the connections are closed: admit then turns newcomers away,
    // onConnectionEnding leaves out the relays and the presence, and endTurn announces nothing
    // about users who are all going.
    m_started = false;
    if (m_idleTimer)
        m_idleTimer->stop();
    if (m_listener)
        m_listener->close();
    // A copy, because onConnectionClosed takes connections out of m_connections while this loop
    // closes them.
    const QList<ClientConnection *> connections = m_connections;
    for (ClientConnection *connection : connections)
        connection->close(QStringLiteral("the server stops"));
    // The last turn's writes are committed and its frames handed to the sockets.
    endTurn();
    for (ClientConnection *connection : connections) {
        // Whatever the socket still holds gets one chance to leave.
        connection->flush();
        // onConnectionClosed may have called deleteLater already; Qt discards that pending
        // deletion together with the object, so nothing is deleted twice.
        delete connection;
    }
    m_connections.clear();
    m_pendingByTicket.clear();
    m_sessions.clear();
    m_roomMembers.clear();
    m_presence.clear();
    m_turnConnections.clear();
    m_heldReaders.clear();
    m_intercomRelay.clear();
    m_callRelay.clear();
    m_screenSharingRelay.clear();
    // Tasks still running in the pool end here, before the self-registration state and the
    // database go away.
    m_workerPool.waitForDone();
    delete m_listener;
    m_listener = nullptr;
    delete m_udpPeer;
    m_udpPeer = nullptr;
    delete m_idleTimer;
    m_idleTimer = nullptr;
    m_selfRegistration.reset();
    // The callback holds this object, so it is taken out before the database closes. The last
    // writes were committed by endTurn above.
    m_database.setWritesCommittedPerTurn(false, nullptr);
    m_database.close();
    qInfo() << "Server stopped";
}

bool ServerCore::isListening() const
{
    return m_listener && m_listener->isListening();
}

QHostAddress ServerCore::address() const
{
    return m_listener ? m_listener->serverAddress() : QHostAddress();
}

quint16 ServerCore::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

int ServerCore::loggedInConnectionCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const ClientConnection *c) { return c->isLoggedIn(); }));
}

int ServerCore::handshakingCount() const
{
    return m_listener ? m_listener->handshakingCount() : 0;
}

ClientConnection *ServerCore::addConnection(QSslSocket *socket)
{
    // Ticket 0 marks a connection that the gate does not count: it cannot be evicted, and its end
    // gives no place back.
    return addConnection(socket, nowUtcInMillis(), 0);
}

ClientConnection *ServerCore::addConnection(QSslSocket *socket, qint64 acceptedUtcInMillis,
                                            ConnectionGate::Ticket ticket)
{
    auto *connection = new ClientConnection(m_nextConnectionId++, socket, this, acceptedUtcInMillis, ticket);
    m_connections.append(connection);
    if (ticket) {
        m_pendingByTicket.insert(ticket, connection);
        // The end of the TLS handshake is a step of its own.
        notePendingProgress(connection);
    }
    connect(connection, &ClientConnection::closed, this, &ServerCore::onConnectionClosed);
    qInfo().noquote() << "Connection" << connection->name() << "opened";
    if (m_facade)
        emit m_facade->connectionOpened();
    return connection;
}

ConnectionGate::Ticket ServerCore::admit(const QHostAddress &address)
{
    if (!m_started)
        return 0;
    std::vector<ConnectionGate::Ticket> evicted;
    const ConnectionGate::Ticket ticket = m_gate.admit(address, nowUtcInMillis(), &evicted);
    // Taken at each admission, because the timer alone would miss a crowd that came and went
    // between two of its ticks.
    m_crowdPeak = qMax(m_crowdPeak, m_gate.openCount());
    const QString reason =
        QStringLiteral("silent longest of the connections not logged in, and a new one needs its place");
    // The gate names its victims by ticket only. One still in its TLS handshake is known to the
    // listener; one past it is a ClientConnection in m_pendingByTicket. take removes the entry
    // before the drop, so the map does not keep a connection that is ending.
    for (const ConnectionGate::Ticket victim : evicted) {
        if (m_listener && m_listener->dropHandshake(victim, reason))
            continue;
        if (ClientConnection *connection = m_pendingByTicket.take(victim))
            connection->drop(reason);
    }
    return ticket;
}

void ServerCore::notePendingProgress(ClientConnection *connection)
{
    // Eviction picks the pending connection that has been silent longest, so a step that is not
    // noted here would make an active client look silent. Connections without a ticket, logged in
    // or closed are not candidates and are left out.
    if (connection->gateTicket() && !connection->isLoggedIn() && connection->stage() != ClientConnection::Stage::Closed)
        m_gate.noteProgress(connection->gateTicket(), nowUtcInMillis(),
                            connection->stage() == ClientConnection::Stage::LoggingIn);
}

SharedFrame ServerCore::encode(const csp::NetworkMessage &message)
{
    return encodeFrame(message, m_budget);
}

void ServerCore::noteTurnWork(ClientConnection *connection)
{
    // A set, so a connection that notes work several times in one turn is still ended once.
    m_turnConnections.insert(connection);
    scheduleTurnEnd();
}

void ServerCore::noteReadingHeld(ClientConnection *connection)
{
    m_heldReaders.insert(connection);
}

void ServerCore::scheduleTurnEnd()
{
    if (m_turnEndScheduled)
        return;
    // Queued rather than called, so the code now running finishes first and its writes share one
    // commit. The flag keeps further requests from queueing the same turn again.
    m_turnEndScheduled = true;
    QMetaObject::invokeMethod(this, &ServerCore::endTurn, Qt::QueuedConnection);
}

void ServerCore::endTurn()
{
    // The commit comes before the connections end their turn, so that no client is told of a
    // change the file does not hold.
    const bool committed = m_database.commitTurn();
    if (!committed) {
        // Nothing in memory may claim what the file does not hold.
        m_roomMembers.clear();
    }
    // Told after the commit, so what it tells stands whatever the commit did.
    if (m_started)
        m_presence.announceChanges(m_database, m_sessions,
                                   [this](const csp::NetworkMessage &message) { return encode(message); });
    // Cleared before the connections run, so that work they note schedules another turn instead of
    // being forgotten. Work noted during the announcements is still in the set swapped out here
    // and belongs to this turn.
    m_turnEndScheduled = false;
    QSet<ClientConnection *> connections;
    connections.swap(m_turnConnections);
    for (ClientConnection *connection : std::as_const(connections)) {
        // The turn has one commit for all its connections, so a failure concerns each of them and
        // not just the one whose write went wrong.
        if (!committed)
            connection->withholdUncommittedOutput(
                QStringLiteral("The server could not store the change; try again later."));
        connection->endTurn();
    }
    resumeHeldReaders();
}

void ServerCore::resumeHeldReaders()
{
    if (m_budget->isReadingPaused() || m_heldReaders.isEmpty())
        return;
    // A reader may find the budget spent again and be noted as held once more. The swap puts it
    // into a fresh set, where it waits for the next call without disturbing this loop.
    QSet<ClientConnection *> held;
    held.swap(m_heldReaders);
    for (ClientConnection *connection : std::as_const(held))
        connection->resumeReading();
}

void ServerCore::onConnectionEnding(ClientConnection *connection)
{
    m_presence.forgetSession(connection);
    m_heldReaders.remove(connection);
    // The place in the gate is given back whether or not the client ever logged in, so this stands
    // before the returns below.
    if (connection->gateTicket()) {
        m_gate.ended(connection->gateTicket());
        m_pendingByTicket.remove(connection->gateTicket());
    }
    if (connection->userSessionId().isEmpty())
        return;
    // The result tells whether registerSession had run; without that, other sessions never heard
    // of this one and need not hear of its end.
    const bool wasRegistered = m_sessions.remove(connection);
    if (!wasRegistered || !m_started)
        return;
    // Asked after the removal, so the answer is about the user's other sessions. The screen
    // sharing relay, for one, does nothing while another session remains.
    const bool wasLastSession = !m_sessions.hasSessions(connection->userId());
    if (wasLastSession)
        m_typingRelay.forgetUser(connection->userId());
    m_intercomRelay.onSessionEnded(connection, wasLastSession);
    m_callRelay.onSessionEnded(connection, wasLastSession);
    m_screenSharingRelay.onSessionEnded(connection, wasLastSession);
    // This reaches the user's remaining sessions only, as the ending one has left m_sessions.
    sendToUsers({connection->userId()},
                csp::UserSessionDeletedEvent(csp::NetworkMessage::userSessionIdHash(connection->userSessionId())));
    announcePresence(connection->userId());
}

void ServerCore::onConnectionClosed(ClientConnection *connection)
{
    m_turnConnections.remove(connection);
    m_heldReaders.remove(connection);
    // A second signal for the same connection stops here, so the deletion and the facade's signal
    // happen once.
    if (!m_connections.removeOne(connection))
        return;
    // The connection is still in the middle of emitting its signal, so it cannot be deleted on the
    // spot.
    connection->deleteLater();
    if (m_facade)
        emit m_facade->connectionClosed();
}

void ServerCore::dropIdleConnections()
{
    using ombrix_server::ServerOptions;
    // Two time scales that must not be mixed: the time of acceptance is compared with now, and the
    // last activity and stalled output with elapsed.
    const qint64 now = nowUtcInMillis();
    const qint64 elapsed = elapsedMillis();
    if (m_listener) {
        m_listener->dropOverdueHandshakes(now, ServerOptions::LoginDeadlineInMillis);
        if (const int unlogged = m_listener->takeUnloggedFailureCount())
            qInfo().noquote() << unlogged << "more connections failed before their TLS handshake ended";
    }
    if (const int refused = m_gate.takeRefusedCount())
        qInfo().noquote() << "Refused" << refused << "connections over the connection limits";
    if (const int evicted = m_gate.takeEvictedCount())
        qInfo().noquote() << "Closed" << evicted << "connections not logged in to make room for new ones";
    // Closing takes connections out of m_connections, hence the copy. Its pointers stay valid
    // through the loop because the deletion itself is put off by deleteLater.
    const QList<ClientConnection *> connections = m_connections;
    for (ClientConnection *connection : connections) {
        if (connection->stage() == ClientConnection::Stage::Closed) {
            // A closed connection may still be listed while its last output is on the way. It only
            // gets this check, as the limits below are for open connections.
            connection->cutIfUndeliveredPastGrace(now);
            continue;
        }
        // The checks form one chain, so a connection is ended once, with the first reason that
        // applies.
        if (connection->isOutputStalled(elapsed))
            connection->drop(QStringLiteral("the client takes nothing of what it is sent"));
        else if (elapsed - connection->lastActivityElapsedMillis() >= ServerOptions::IdleTimeoutInMillis)
            connection->close(QStringLiteral("no message for %1 s").arg(ServerOptions::IdleTimeoutInMillis / 1000));
        else if (connection->isSelfRegistering()) {
            // Self-registration gets a little longer than a login, and never logs in.
            if (now - connection->acceptedUtcInMillis() >= SelfRegistrationState::ConnectionLifetimeInMillis)
                connection->close(QStringLiteral("self-registration connection open for %1 s")
                                      .arg(SelfRegistrationState::ConnectionLifetimeInMillis / 1000));
        } else if (!connection->isLoggedIn()
                   && now - connection->acceptedUtcInMillis() >= ServerOptions::LoginDeadlineInMillis)
            connection->close(
                QStringLiteral("no login within %1 s").arg(ServerOptions::LoginDeadlineInMillis / 1000));
    }
    // The order counts: dropping output can bring the budget back down, and only then may the held
    // readers go on. Memory is given back after both.
    dropLargestOutputOverBudget();
    resumeHeldReaders();
    releaseMemoryAfterCrowd();
    // These are the typing states that relayTypingState did not pass on at once and that have now
    // come due.
    for (const csp::TypingStateBroadcast &state : m_typingRelay.takeDue(now))
        relayNow(state);
    m_callRelay.expire(now);
    m_loginThrottle.expire(now);
    if (m_selfRegistration)
        m_selfRegistration->expire(now);
}

void ServerCore::dropLargestOutputOverBudget()
{
    // Over the budget, the client with the most output waiting beyond its cap is the
    // one that holds everybody up.
    while (m_budget->isReadingPaused()) {
        // Each round looks for one connection to drop and then asks the budget again, so no more
        // clients are lost than needed. This relies on drop releasing the waiting output;
        // otherwise the same connection would be chosen again.
        ClientConnection *largest = nullptr;
        for (ClientConnection *connection : std::as_const(m_connections)) {
            if (connection->pendingOutputBytes() > ClientConnection::OutputCapBytes
                && (!largest || connection->pendingOutputBytes() > largest->pendingOutputBytes()))
                largest = connection;
        }
        // Nobody is above the cap, so the memory is held by something that dropping a slow client
        // would not cure.
        if (!largest)
            return;
        largest->drop(QStringLiteral("the server's memory budget is spent and the client reads too slowly"));
    }
}

void ServerCore::releaseMemoryAfterCrowd()
{
    const int open = m_gate.openCount();
    m_crowdPeak = qMax(m_crowdPeak, open);
    // Both conditions must hold. From a peak of 200 the release waits for 100 open connections,
    // although 64 have gone at 136; from a peak of 70 it waits until 6 are left.
    if (m_crowdPeak - open < CrowdSize || open > m_crowdPeak / 2)
        return;
    // The peak starts again from what is open now, so the next release needs a new crowd instead
    // of coming with every tick.
    m_crowdPeak = open;
#ifdef __GLIBC__
    // The allocator keeps what TLS sessions and socket buffers freed; given back, the
    // server's footprint returns to what its remaining connections need.
    ::malloc_trim(0);
#endif
}

bool ServerCore::resetServerId()
{
    const QByteArray id = m_database.resetServerId();
    if (id.isEmpty())
        return false;
    // Taken over only when the database has returned a new id, so after a failure the old one
    // stays in use.
    m_serverId = id;
    return true;
}

void ServerCore::clearCaches()
{
    m_roomMembers.clear();
    m_database.clearCaches();
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

UserSelfRegistrationOptions ServerCore::userSelfRegistrationOptions()
{
    const QByteArray bytes = m_database.serverProperty(QString::fromLatin1(UserSelfRegistrationOptionsProperty));
    const UserSelfRegistrationOptions stored =
        bytes.isEmpty() ? UserSelfRegistrationOptions() : UserSelfRegistrationOptions::fromByteArray(bytes);
    // A property that was never stored and one that reads as null both end in the default options.
    return stored.isNull() ? UserSelfRegistrationOptions::defaultValue() : stored;
}

bool ServerCore::setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options)
{
    return m_database.setServerProperty(QString::fromLatin1(UserSelfRegistrationOptionsProperty),
                                        options.toByteArray());
}

QString ServerCore::outboxFolderPath() const
{
    return QDir(m_options.dataFolder).filePath(QString::fromLatin1(OutboxFolderName));
}

void ServerCore::dispatch(ClientConnection &connection, const csp::NetworkMessage &message)
{
    // Counted before the checks, so messages that are refused or that close the connection are in
    // the numbers too.
    ++m_receivedCounts[short(message.type().value())];
    const MessageHandlerRow *row = findMessageHandler(message.type(), Channel::Tcp);
    // Before the handshake there is no refusal: a message without a handler, or with one not open
    // to everybody, ends the connection.
    if (connection.stage() == ClientConnection::Stage::AwaitingHandshake && (!row || row->access != Access::Always)) {
        connection.close(QStringLiteral("%1 before the handshake").arg(message.type().name()));
        return;
    }
    if (row && row->access == Access::SelfRegistration) {
        if (connection.stage() != ClientConnection::Stage::AwaitingLogin) {
            refuse(connection, message, QStringLiteral("Not available on a logged-in connection."));
            return;
        }
        // This marks the connection for good. Later self-registration messages are still taken,
        // but one of another kind, known or not, closes the connection in the branch below.
        connection.setSelfRegistering();
    } else if (connection.isSelfRegistering()) {
        connection.close(QStringLiteral("%1 on a self-registration connection").arg(message.type().name()));
        return;
    }
    // Placed before the refusals below, so a message refused there still counts as a sign of life
    // for the gate.
    notePendingProgress(&connection);
    // Before login an unknown type gets this answer too; the one about missing support is given to
    // logged-in clients.
    if (!connection.isLoggedIn() && (!row || row->access == Access::LoggedIn)) {
        refuse(connection, message, QStringLiteral("Login required."));
        return;
    }
    if (!row) {
        refuse(connection, message, QStringLiteral("Not supported by this server."));
        return;
    }
    HandlerContext context{*this, connection, Channel::Tcp};
    row->handle(context, message);
}

void ServerCore::dispatchDatagram(ClientConnection &connection, const csp::NetworkMessage &message)
{
    const MessageHandlerRow *row = findMessageHandler(message.type(), Channel::Udp);
    // A datagram that fails a check is dropped without an answer, unlike a message in dispatch,
    // and the connection stays open.
    if (!row || !connection.isLoggedIn() || !connection.isWithinMessageRate())
        return;
    HandlerContext context{*this, connection, Channel::Udp};
    row->handle(context, message);
}

void ServerCore::sendDatagram(ClientConnection &connection, const csp::NetworkMessage &message)
{
    // There is no peer before start and after stop, and the datagram is then dropped.
    if (m_udpPeer)
        m_udpPeer->send(connection, message);
}

void ServerCore::refuse(ClientConnection &connection, const csp::NetworkMessage &message, const QString &reason)
{
    qInfo().noquote() << "Connection" << connection.name() << "sent" << message.type().name() << "refused:" << reason;
    // The sender of a request waits for its response, so the refusal takes that form where one can
    // be made. Other messages, and requests without an error response, are answered by the general
    // event. The cast holds because isRequest was asked first.
    if (message.isRequest()) {
        const auto response =
            csp::NetworkMessage::createErrorResponse(static_cast<const csp::Request &>(message), csp::ResponseError(reason));
        if (response) {
            connection.send(*response);
            return;
        }
    }
    connection.send(csp::ServerErrorEvent(reason));
}

void ServerCore::registerSession(ClientConnection *connection)
{
    // The gate now counts the connection as logged in, and without its entry in m_pendingByTicket
    // admit can no longer drop it as a victim.
    if (connection->gateTicket()) {
        m_gate.loggedIn(connection->gateTicket());
        m_pendingByTicket.remove(connection->gateTicket());
    }
    // The user's other sessions learn of the new one.
    sendToUsers({connection->userId()}, csp::UserSessionCreatedEvent(connection->userSessionInfo()));
    // Added after the event has gone out; earlier, the session would be told of itself.
    m_sessions.add(connection);
    announcePresence(connection->userId());
}

int ServerCore::sendToUsers(const FlatSet<qint64> &userIds, const csp::NetworkMessage &message)
{
    SharedFrame frame;
    int sent = 0;
    for (const qint64 userId : userIds) {
        for (ClientConnection *connection : m_sessions.sessionsOf(userId)) {
            if (!connection->isLoggedIn())
                continue;
            // Encoding waits for the first logged-in session, so a message to users who are all
            // away costs none. The frame is then shared by all receivers.
            if (!frame)
                frame = encode(message);
            if (!frame)
                return sent;
            connection->sendFrame(frame);
            ++sent;
        }
    }
    return sent;
}

void ServerCore::setChosenPresence(qint64 userId, PresenceStatus status)
{
    m_presence.setChosen(userId, status);
    announcePresence(userId);
}

void ServerCore::setIdle(ClientConnection *connection, bool isIdle)
{
    m_presence.setIdle(connection, isIdle);
    announcePresence(connection->userId());
}

void ServerCore::announcePresence(qint64 userId)
{
    // Only a mark is set here. The announcement is made in endTurn, after the commit.
    m_presence.markChanged(userId);
    scheduleTurnEnd();
}

void ServerCore::relayTypingState(const csp::TypingStateBroadcast &state)
{
    // With another decision nothing is sent now; what the relay holds back is fetched by takeDue
    // in dropIdleConnections.
    if (m_typingRelay.admit(state, nowUtcInMillis()) == TypingRelay::Decision::RelayNow)
        relayNow(state);
}

void ServerCore::relayNow(const csp::TypingStateBroadcast &state)
{
    // The exception is by user, so the typing user's other sessions do not get the state either.
    sendToRoomMembers(state.roomId(), state, state.userId());
}

int ServerCore::sendToRoomMembers(qint64 roomId, const csp::NetworkMessage &message, qint64 exceptUserId)
{
    // One frame for every receiver.
    const SharedFrame frame = encode(message);
    if (!frame)
        return 0;
    int sent = 0;
    for (const qint64 userId : roomMembers(roomId)) {
        if (userId == exceptUserId)
            continue;
        for (ClientConnection *connection : m_sessions.sessionsOf(userId)) {
            if (!connection->isLoggedIn())
                continue;
            connection->sendFrame(frame);
            ++sent;
        }
    }
    return sent;
}

} // namespace ombrix_server_impl
