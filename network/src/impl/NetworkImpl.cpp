/*
 * Drives one server connection through the states of NetworkStateMachine, whose changes come back
 * to onNetworkStateChanged, which opens or tears down the TCP thread and reports the change.
 * Entering Connecting starts the thread; once connected it sends the handshake, whose answer leads
 * to InitConnectionRequest or to a redirect, and StatusLoginRequired then leads to LoginRequest. A
 * successful LoginResponse enters LoggedIn and opens the UDP channel. Lost connections,
 * reachability and proxy changes feed back in as further setState calls. Requests are wrapped in a
 * RequestWatcher and then sent, queued until the login or cancelled.
 */
#include "impl/NetworkImpl.h"

#include "CaCertificateLoader.h"
#include "ClientType.h"
#include "NetworkNeeds.h"
#include "RequestWatcher.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/Request.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "impl/DuplicateRequestDetector.h"
#include "impl/NetworkReachabilityWatcher.h"
#include "impl/NetworkStateMachine.h"
#include "impl/PendingRequestWatcherQueue.h"
#include "impl/TcpConnection.h"
#include "impl/TcpConnectionThread.h"
#include "impl/UdpThreadChannel.h"
#include "misc/ApnsEnvironment.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QTimer>

namespace network_impl {

using namespace client_server_protocol;

NetworkImpl::NetworkImpl(NetworkNeeds *networkNeeds, QObject *parent, UdpChannelPort *udpChannel)
    : Network(parent)
    , m_networkNeeds(networkNeeds)
    , m_stateMachine(new NetworkStateMachine(this))
    , m_reachabilityWatcher(new NetworkReachabilityWatcher(networkNeeds, this))
    , m_udpChannel(udpChannel ? udpChannel : new UdpThreadChannel())
    , m_duplicateRequestDetector(new DuplicateRequestDetector(this))
    , m_pendingRequestWatcherQueue(new PendingRequestWatcherQueue(this))
    , m_udpReconnectTimer(new GreenTimer(this))
{
    // The parent deletes the channel, whether it was passed in or created above without a parent.
    m_udpChannel->setParent(this);
    m_udpReconnectTimer->setSingleShot(true);
    m_udpReconnectTimer->setInterval(UdpReconnectDelayMs);
    connect(m_udpReconnectTimer, &GreenTimer::timeout, this, &NetworkImpl::reconnectUdpChannel);

    // Qt needs the registration to store arguments of these types in queued calls between threads.
    qRegisterMetaType<ProxySettings>();
    qRegisterMetaType<TcpConnectionError>();

    connect(m_networkNeeds, &NetworkNeeds::proxySettingsChanged, this, &NetworkImpl::onProxySettingsChanged);
    connect(m_stateMachine, &NetworkStateMachine::changed, this, &NetworkImpl::onNetworkStateChanged);
    connect(m_reachabilityWatcher, &NetworkReachabilityWatcher::networkReachabilityChanged, this,
            &NetworkImpl::onNetworkReachabilityChanged);
    connect(m_udpChannel, &UdpChannelPort::udpConnectionAlivenessChanged, this,
            &Network::udpConnectionAlivenessChanged);
    connect(m_udpChannel, &UdpChannelPort::errorOccured, this, &NetworkImpl::onUdpConnectionError);
    // First among the listeners of the login status: queued requests go out before
    // anybody else hears of the login.
    connect(this, &Network::loginStatusChanged, m_pendingRequestWatcherQueue,
            &PendingRequestWatcherQueue::onLoginStatusChanged);

    // Parsed off the GUI thread; the connection waits for the certificates before it connects.
    CaCertificateLoader::loadExtraCaCertificatesInBackground();
}

NetworkImpl::~NetworkImpl()
{
    // The state machine goes with the children; nothing may react to it any more.
    disconnect(m_stateMachine, nullptr, this, nullptr);
    deleteTcpConnectionThread();
}

HostPort NetworkImpl::serverHostPort() const
{
    // A redirect target takes precedence until disconnectFromServer clears it, so a fresh attempt
    // starts again at the configured server.
    if (!m_redirectHostPort.isNull())
        return m_redirectHostPort;
    return m_networkNeeds->userLoginSettings().serverHostPort();
}

TcpConnectionThread *NetworkImpl::tcpConnectionThread() const
{
    return m_tcpConnectionThread.data();
}

const NetworkState &NetworkImpl::networkState() const
{
    return m_stateMachine->state();
}

const ServerInfo &NetworkImpl::serverInfo() const
{
    return m_serverInfo;
}

qint64 NetworkImpl::msUntilNextConnectionAttempt() const
{
    // -1 means that no attempt is scheduled. An overdue timer, say at -15 ms, is reported as 0
    // below, so a negative result keeps this one meaning.
    if (networkState() != NetworkState::ServerUnreachable)
        return -1;
    // Due but not yet served by the timers' next tick: the attempt comes at once.
    return qMax<qint64>(m_stateMachine->remainingTimeoutMs(), 0);
}

bool NetworkImpl::isLoggedIn() const
{
    return networkState() == NetworkState::LoggedIn;
}

void NetworkImpl::setState(NetworkState::Value state)
{
    m_stateMachine->setState(state);
}

void NetworkImpl::login()
{
    // Going through Offline first drops the present connection and session, and Connecting is then
    // entered from Offline whatever the state was before.
    setState(NetworkState::Offline);
    setState(NetworkState::Connecting);
}

void NetworkImpl::logout()
{
    // Only starts the logout. From LoggedIn, onNetworkStateChanged sends the LogoutRequest and
    // Offline follows when the connection closes; from other states it goes on to Offline
    // directly.
    setState(NetworkState::LoggingOut);
}

void NetworkImpl::onApplicationStateChanged(Qt::ApplicationState state)
{
    qDebug() << "Application state changed to" << state;
}

bool NetworkImpl::showLoginDialogIfNeeded()
{
    // The result tells the caller whether the dialog was requested, that is, whether the user is
    // not logged in.
    if (isLoggedIn())
        return false;
    emit showLoginDialogRequested();
    return true;
}

UdpActiveObject *NetworkImpl::createUdpActiveObject(QObject *parent)
{
    return m_udpChannel->createActiveObject(parent);
}

bool NetworkImpl::isUdpConnectionAlive() const
{
    return m_udpChannel->isUdpConnectionAlive();
}

void NetworkImpl::onNetworkStateChanged()
{
    // Copies, not references: the switch below may set another state while these two are still
    // needed.
    const NetworkState state = m_stateMachine->state();
    const NetworkState previous = m_stateMachine->previousState();
    switch (state.value()) {
    case NetworkState::Offline:
    case NetworkState::ServerUnreachable:
        disconnectFromServer();
        break;
    case NetworkState::Connecting:
        // Cleared only when a new attempt starts, so the errors of a failed one stay readable
        // during ServerUnreachable. A redirect does not pass here and keeps both the list and the
        // count.
        m_lastTcpConnectionErrors.clear();
        m_redirectCount = 0;
        disconnectFromServer();
        recreateTcpConnectionThread();
        break;
    case NetworkState::Authenticating:
    case NetworkState::LoggedIn:
        break;
    case NetworkState::LoggingOut:
        if (previous == NetworkState::LoggedIn) {
            // Written to the thread directly because sendToServer refuses messages outside
            // LoggedIn, and the state is already LoggingOut.
            if (m_tcpConnectionThread)
                m_tcpConnectionThread->sendToServer(LogoutRequest(Request::nextRequestId()));
        } else {
            // Without a login there is no session to end and no answer to wait for.
            setState(NetworkState::Offline);
        }
        break;
    default:
        qCritical() << "Unexpected networkState" << int(state.value());
        break;
    }
    emit networkStateChanged();
    // Read again from the state machine, since the switch may have moved it on. Only a step into
    // or out of LoggedIn is reported: LoggedIn to LoggingOut emits false, and LoggingOut to
    // Offline then emits nothing.
    const bool isNowLoggedIn = m_stateMachine->state() == NetworkState::LoggedIn;
    const bool wasLoggedIn = m_stateMachine->previousState() == NetworkState::LoggedIn;
    if (isNowLoggedIn != wasLoggedIn)
        emit loginStatusChanged(isNowLoggedIn);
}

// Returns the object to its state before a connection: session data, redirect target, UDP channel
// and TCP thread all go. m_lastTcpConnectionErrors is left alone so that it can still explain the
// failure.
void NetworkImpl::disconnectFromServer()
{
    m_redirectHostPort = HostPort();
    m_serverInfo = ServerInfo();
    m_userSessionId.clear();
    m_myUserId = -1;
    m_isCloudModeEnabled = false;
    // A reopening planned for the old session could otherwise fire after a quick new login and
    // disturb its channel.
    m_udpReconnectTimer->stop();
    m_udpChannel->disconnectFromHost();
    // The UDP session lives no longer than the login it came from.
    m_udpChannel->setUserSessionId(QByteArray());
    m_udpChannel->setCryptKey(QByteArray());
    deleteTcpConnectionThread();
}

void NetworkImpl::deleteTcpConnectionThread()
{
    if (!m_tcpConnectionThread)
        return;
    // Disconnected before it is told to exit, so that signals it emits while winding down, above
    // all disconnectedFromServer, do not change the state of a newer connection.
    disconnect(m_tcpConnectionThread, nullptr, this, nullptr);
    m_tcpConnectionThread->exitAndDeleteLaterWhenFinished();
    // The thread finishes on its own time; from here on this object treats it as gone.
    m_tcpConnectionThread = nullptr;
}

// Reads serverHostPort() for the new thread, so a redirect target must be stored before the call.
// The signals are connected before start() so that none is missed.
void NetworkImpl::recreateTcpConnectionThread()
{
    deleteTcpConnectionThread();
    // The flag describes one connection only; left set, it would turn a later plain loss into a
    // back-off.
    m_isStreamBroken = false;
    auto *thread = new TcpConnectionThread(serverHostPort(), m_networkNeeds->proxySettings(), this);
    m_tcpConnectionThread = thread;
    connect(thread, &TcpConnectionThread::incomingNetworkMessage, this, &NetworkImpl::onIncomingNetworkMessage);
    connect(thread, &TcpConnectionThread::connectedToServer, this, &NetworkImpl::onConnectedToServer);
    connect(thread, &TcpConnectionThread::disconnectedFromServer, this, &NetworkImpl::onDisconnectedFromServer);
    connect(thread, &TcpConnectionThread::tcpConnectionError, this, &NetworkImpl::onTcpConnectionError);
    connect(thread, &TcpConnectionThread::tcpBytesSent, this, &Network::tcpBytesSent);
    connect(thread, &TcpConnectionThread::tcpBytesReceived, this, &Network::tcpBytesReceived);
    thread->start(QThread::InheritPriority);
}

void NetworkImpl::onConnectedToServer(TcpConnectionThread *thread)
{
    // Names the configured server, not the redirect target the thread may be connected to. Sent
    // through the thread because sendToServer works only in LoggedIn.
    thread->sendToServer(HandshakeRequest(Request::nextRequestId(), ClientProtocolVersion,
                                          m_networkNeeds->userLoginSettings().serverHostPort(),
                                          NetworkMessageType::all()));
}

// The state at the moment of the loss decides what follows: an expected end, an immediate retry or
// a back-off.
void NetworkImpl::onDisconnectedFromServer(TcpConnectionThread *)
{
    m_udpChannel->disconnectFromHost();
    switch (networkState().value()) {
    // The server closing the connection completes the logout.
    case NetworkState::LoggingOut:
        setState(NetworkState::Offline);
        break;
    case NetworkState::LoggedIn:
        if (m_isStreamBroken) {
            // The server broke the framing: back off before it is tried again.
            setState(NetworkState::ServerUnreachable);
            break;
        }
        // A working connection was lost: try again at once.
        login();
        break;
    default:
        // The attempt failed (closed before the login, TLS refused): back off.
        setState(NetworkState::ServerUnreachable);
        break;
    }
}

bool NetworkImpl::isExpectedNow(const NetworkMessage &networkMessage) const
{
    // The answers of the connection set-up steer the state; one that arrives after its
    // step (a replay, or a peer that repeats itself) must not redirect or log in again.
    switch (networkMessage.type().value()) {
    case NetworkMessageType::HandshakeResponse:
    case NetworkMessageType::InitConnectionResponse:
        return networkState() == NetworkState::Connecting;
    case NetworkMessageType::LoginResponse:
        return networkState() == NetworkState::Authenticating;
    default:
        return true;
    }
}

void NetworkImpl::onIncomingNetworkMessage(const NetworkMessage &networkMessage, TcpConnectionThread *thread)
{
    // Checked before the dispatch, so an answer that comes out of step is neither handled nor
    // passed on to listeners.
    if (!isExpectedNow(networkMessage)) {
        qWarning().noquote() << networkMessage.type().name() << "ignored in the state" << networkState().name();
        return;
    }
    switch (networkMessage.type().value()) {
    case NetworkMessageType::HandshakeResponse:
        handle(static_cast<const HandshakeResponse &>(networkMessage), thread);
        break;
    case NetworkMessageType::InitConnectionResponse:
        handle(static_cast<const InitConnectionResponse &>(networkMessage), thread);
        break;
    case NetworkMessageType::LoginResponse:
        handle(static_cast<const LoginResponse &>(networkMessage));
        break;
    case NetworkMessageType::UdpCryptKeyChangedEvent:
        handle(static_cast<const UdpCryptKeyChangedEvent &>(networkMessage));
        break;
    default:
        break;
    }
    // Emitted after handle(), so listeners find the state and session already updated. The
    // parameter hides the signal of the same name, hence this->.
    emit this->networkMessage(networkMessage);
}

void NetworkImpl::handle(const HandshakeResponse &response, TcpConnectionThread *thread)
{
    // Stored first because the login later looks up the device token by this server id.
    m_serverInfo = ServerInfo(response.minProtocolVersionSupportedByServer(),
                              response.maxProtocolVersionSupportedByServer(), response.serverId(),
                              response.networkMessageTypesSupportedByServer());
    // An error ends in Offline rather than ServerUnreachable, so the same handshake is not
    // repeated after a delay.
    if (response.error().hasError()) {
        setState(NetworkState::Offline);
        disconnectFromServer();
        return;
    }
    if (response.redirectHostPort().isNull()) {
        thread->sendToServer(InitConnectionRequest(Request::nextRequestId(), m_userSessionId));
        return;
    }
    // With MaxRedirects at 3, the first three redirects are followed and the fourth gives up with
    // a back-off. This ends a loop of servers that point at each other.
    if (++m_redirectCount > MaxRedirects) {
        qCritical() << "Too many redirects; last target:" << response.redirectHostPort().toString();
        setState(NetworkState::ServerUnreachable);
        return;
    }
    const int redirectCount = m_redirectCount;
    // The order matters: disconnectFromServer clears m_redirectHostPort, so the new target is
    // stored after it, and the new thread reads the target, so it is created last. The state stays
    // Connecting throughout, which lets the next HandshakeResponse through isExpectedNow.
    disconnectFromServer();
    m_redirectCount = redirectCount;
    m_redirectHostPort = response.redirectHostPort();
    recreateTcpConnectionThread();
}

void NetworkImpl::handle(const InitConnectionResponse &response, TcpConnectionThread *thread)
{
    switch (response.status()) {
    case InitConnectionResponse::StatusLoginRequired: {
        // Set before the request goes out, because isExpectedNow accepts a LoginResponse only in
        // Authenticating.
        setState(NetworkState::Authenticating);
        // Read from the settings at this point, so the login uses the credentials valid now rather
        // than those at the start of the attempt.
        const UserLoginSettings settings = m_networkNeeds->userLoginSettings();
        thread->sendToServer(LoginRequest(Request::nextRequestId(), settings.userName(), settings.password(),
                                          ClientType::currentType(),
                                          m_networkNeeds->clientDeviceToken(m_serverInfo.serverId()),
                                          ApnsEnvironment::isProduction()));
        break;
    }
    case InitConnectionResponse::StatusIsLoggedIn:
        break;
    case InitConnectionResponse::StatusUnknownError:
        qCritical() << "Unknown server error";
        break;
    default:
        qCritical() << "Unexpected initConnectionResponse.status():" << int(response.status());
        break;
    }
}

void NetworkImpl::handle(const LoginResponse &response)
{
    switch (response.status().value()) {
    case LoginResponseStatus::Success:
        // The session fields are filled before the state changes, because listeners of
        // loginStatusChanged may read them, and queued requests go out on that signal.
        m_userSessionId = response.userSessionId();
        m_myUserId = response.userId();
        m_isCloudModeEnabled = response.isCloudModeEnabled();
        setState(NetworkState::LoggedIn);
        // A listener may have logged out or reconnected during setState; the UDP channel must not
        // be opened for a session that has already ended.
        if (!isLoggedIn())
            return;
        m_udpChannel->connectToHost(serverHostPort(), m_networkNeeds->proxySettings());
        m_udpChannel->setUserSessionId(m_userSessionId);
        break;
    // Refused credentials would be refused again, so these go to Offline, where no further attempt
    // is scheduled.
    case LoginResponseStatus::NoSuchUserError:
    case LoginResponseStatus::InvalidPasswordError:
    case LoginResponseStatus::UnknownError:
        setState(NetworkState::Offline);
        break;
    default:
        qCritical() << "Unexpected loginResponse.status():" << int(response.status().value());
        setState(NetworkState::Offline);
        break;
    }
}

void NetworkImpl::handle(const UdpCryptKeyChangedEvent &event)
{
    // The key arrives in an event of its own, separate from the login, and is kept by the channel
    // until disconnectFromServer empties it.
    m_udpChannel->setCryptKey(event.udpCryptKey());
}

void NetworkImpl::onTcpConnectionError(const TcpConnectionError &error)
{
    // Recorded here because onDisconnectedFromServer gets no reason; it reads this flag to choose
    // between a retry and a back-off.
    if (error.errorName() == QLatin1String(TcpConnection::BrokenStreamErrorName))
        m_isStreamBroken = true;
    // The newest errors are kept: with a limit of 10, the eleventh pushes out the first.
    m_lastTcpConnectionErrors.append(error);
    while (m_lastTcpConnectionErrors.size() > MaxTcpConnectionErrors)
        m_lastTcpConnectionErrors.removeFirst();
}

// A running timer is not restarted, so a series of errors cannot put off the reopening: errors at
// 0 and 1500 ms reopen the channel at 2000 ms, not at 3500.
void NetworkImpl::onUdpConnectionError()
{
    // Reopened only for a logged-in session, and not at once.
    if (isLoggedIn() && !m_udpReconnectTimer->isActive())
        m_udpReconnectTimer->start();
}

void NetworkImpl::reconnectUdpChannel()
{
    // The login may have ended while the timer ran.
    if (!isLoggedIn())
        return;
    // The same two calls in the same order as after a login, with the address and proxy read anew.
    m_udpChannel->connectToHost(serverHostPort(), m_networkNeeds->proxySettings());
    m_udpChannel->setUserSessionId(m_userSessionId);
}

void NetworkImpl::onNetworkReachabilityChanged()
{
    const bool isOnline = m_reachabilityWatcher->isOnline();
    switch (networkState().value()) {
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
        // The attempt under way may hang on a network that is gone, so it is dropped; if another
        // network is there, a new attempt starts at once instead of after the back-off.
        setState(NetworkState::ServerUnreachable);
        if (isOnline)
            setState(NetworkState::Connecting);
        break;
    case NetworkState::ServerUnreachable:
        // The return of the network cuts the waiting time short.
        if (isOnline)
            setState(NetworkState::Connecting);
        break;
    case NetworkState::LoggedIn:
        // While still online, an established login is kept; its loss would show up in
        // onDisconnectedFromServer.
        if (!isOnline)
            setState(NetworkState::ServerUnreachable);
        break;
    case NetworkState::LoggingOut:
        // Offline, the server's closing of the connection may not arrive for a long time, so the
        // logout is completed here.
        if (!isOnline)
            setState(NetworkState::Offline);
        break;
    case NetworkState::Offline:
        break;
    }
}

void NetworkImpl::onProxySettingsChanged()
{
    // Offline has no connection to replace, and a changed proxy alone must not start one. In other
    // states a new connection is needed, since the thread receives its proxy settings when it is
    // created.
    if (networkState() == NetworkState::Offline)
        return;
    setState(NetworkState::Offline);
    setState(NetworkState::Connecting);
}

RequestWatcher *NetworkImpl::sendUserTriggeredRequest(const Request &request, QObject *context)
{
    Q_ASSERT(context);
    return sendWatchedRequestImpl(request, context, true);
}

RequestWatcher *NetworkImpl::sendUserWrittenRequest(const Request &request, QObject *context)
{
    Q_ASSERT(context);
    return sendWatchedRequestImpl(request, context, false);
}

RequestWatcher *NetworkImpl::sendSystemTriggeredRequest(const Request &request)
{
    return sendWatchedRequestImpl(request, nullptr, false);
}

// Chooses between sending, queueing and cancelling, and returns a watcher in each case, so callers
// read the outcome from its status and not from a null pointer. A null context marks a request
// that is not worth queueing.
RequestWatcher *NetworkImpl::sendWatchedRequestImpl(const Request &request, QObject *context, bool isRepeatDropped)
{
    auto *watcher = new RequestWatcher(request, context, this);
    // Emitted from the event loop, after the caller has the watcher and its status is set. With
    // the watcher as context the call is dropped if the watcher is deleted before.
    QTimer::singleShot(0, watcher, [this, watcher] { emit requestWatcherCreated(watcher); });

    RequestSendStatus status = RequestSendStatus::Initial;
    // The short circuit keeps requests with isRepeatDropped false out of the detector, so they
    // neither count as repeats nor replace the remembered request.
    if (isRepeatDropped && m_duplicateRequestDetector->checkForDuplication(request)) {
        status = RequestSendStatus::CancelledDueToDuplication;
    } else if (isLoggedIn()) {
        if (m_serverInfo.isNetworkMessageTypeSupportedByServer(request.type())) {
            sendToServer(request);
            status = RequestSendStatus::WaitingForResponse;
        } else {
            status = RequestSendStatus::CancelledDueToUnsupportedByServer;
        }
    } else if (!context) {
        status = RequestSendStatus::CancelledDueToOffline;
    } else {
        m_pendingRequestWatcherQueue->append(watcher);
        status = RequestSendStatus::WaitingForLoggedIn;
        // Set before login(), and the early return skips the assignment at the end: the login may
        // already move the watcher on, and a late status would overwrite that.
        watcher->setRequestSendStatus(status);
        // When an attempt is already under way the request simply waits for it; calling login()
        // then would throw that attempt away.
        if (networkState().isOfflineOrServerUnreachable())
            login();
        return watcher;
    }
    watcher->setRequestSendStatus(status);
    return watcher;
}

void NetworkImpl::sendToServer(const NetworkMessage &networkMessage)
{
    // Refuses messages outside LoggedIn, so the messages of the connection set-up and the logout
    // go to the thread directly.
    if (isLoggedIn()) {
        if (m_tcpConnectionThread)
            m_tcpConnectionThread->sendToServer(networkMessage);
        else
            qCritical() << "m_tcpConnectionThread == nullptr";
        return;
    }
    qWarning() << "Cannot send this NetworkMessage to the server because network state is not online; networkMessage="
               << networkMessage.toString();
}

} // namespace network_impl
