/*
 * Carries one client's TLS socket: it cuts the incoming bytes into frames, hands the messages to
 * ServerCore and sends frames back. Input runs from onReadyRead through pump, handleFrames and
 * handlePayload to dispatch, a limited number of frames per turn. Output waits in m_held until the
 * turn's database writes are settled, moves to m_queue in endTurn and reaches the socket in
 * portions through feed. Too much pending output, a paused budget or a message being inflated
 * holds reading until resumeReading finds the way free. close lets the last output go out first,
 * while drop discards it; both lead to a single closed signal.
 */
#include "impl/ClientConnection.h"

#include "DataSyncRequiredEvent.h"
#include "ServerOptions.h"
#include "core/NetworkMessage.h"
#include "impl/EnvelopeLimits.h"
#include "impl/MemoryBudget.h"
#include "impl/ServerCore.h"
#include "impl/SocketCut.h"
#include "serialization/DataFrame.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QSslSocket>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <limits>
#include <memory>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace ombrix_server_impl {

using client_server_protocol::NetworkMessage;
using ombrix_server::ServerOptions;

namespace {
// How often a closing connection looks whether the client has taken its last bytes.
constexpr int DeliveryCheckIntervalInMillis = 100;
} // namespace

// The ping id starts at the smallest qint64, below the range of int, so the first ping is accepted
// whatever its id.
ClientConnection::ClientConnection(int id, QSslSocket *socket, ServerCore *core, qint64 acceptedUtcInMillis,
                                   quint64 gateTicket)
    : QObject(core)
    , m_id(id)
    , m_socket(socket)
    , m_core(core)
    , m_budget(core->sharedBudget())
    , m_acceptedUtcInMillis(acceptedUtcInMillis)
    , m_gateTicket(gateTicket)
    , m_lastUdpPingRequestId(std::numeric_limits<qint64>::min())
{
    m_socket->setParent(this);
    // With a bounded buffer Qt stops reading when it is full, so unread data backs up to the
    // client instead of growing in memory.
    m_socket->setReadBufferSize(ReadBufferSize);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_peerHostAddress = m_socket->peerAddress();
    m_peer = m_peerHostAddress.toString() + u':' + QString::number(m_socket->peerPort());
    m_lastActivityElapsedMillis = m_core->elapsedMillis();
    m_rateWindowStart = m_core->nowUtcInMillis();
    connect(m_socket, &QSslSocket::readyRead, this, &ClientConnection::onReadyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &ClientConnection::onDisconnected);
    connect(m_socket, &QSslSocket::bytesWritten, this, &ClientConnection::onBytesWritten);
    // Encrypted bytes leave later than the plain ones are taken over, so both signals are needed
    // to see progress on a TLS socket.
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &ClientConnection::onBytesWritten);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A close by the peer is left to the disconnected signal, which logs it as closed by the
        // client.
        if (error != QAbstractSocket::RemoteHostClosedError)
            close(QStringLiteral("socket error: ") + m_socket->errorString());
    });
}

ClientConnection::~ClientConnection()
{
    // The socket is a child and is destroyed only after this destructor, so its signals must no
    // longer reach the half-destroyed connection.
    m_socket->disconnect(this);
    m_held.clear();
    m_queue.clear();
    m_budget->update(&m_accountedSocketBytes, 0);
    m_budget->update(&m_accountedInputBytes, 0);
}

QString ClientConnection::name() const
{
    return u'#' + QString::number(m_id) + u' ' + m_peer;
}

QString ClientConnection::peerAddress() const
{
    return m_peer;
}

void ClientConnection::setStage(Stage stage)
{
    m_stage = stage;
    m_core->notePendingProgress(this);
}

// Sets the stage directly and not through setStage, so notePendingProgress is not called for the
// login.
void ClientConnection::startSession(qint64 userId, const QString &userName, const QByteArray &userSessionId,
                                    const QByteArray &udpCryptKey)
{
    m_userId = userId;
    m_userName = userName;
    m_userSessionId = userSessionId;
    m_udpCryptKey = udpCryptKey;
    m_stage = Stage::LoggedIn;
}

UserSessionInfo ClientConnection::userSessionInfo() const
{
    bool isIpV4 = false;
    const quint32 ipV4 = m_socket ? m_socket->peerAddress().toIPv4Address(&isIpV4) : 0;
    return UserSessionInfo(NetworkMessage::userSessionIdHash(m_userSessionId), m_sessionCreatedUtcInMillis,
                           isIpV4 ? ipV4 : 0, m_clientType);
}

// Request ids must rise strictly: after 7, a late 6 or a repeated 7 is refused and cannot move the
// UDP address back to an older one.
bool ClientConnection::acceptUdpPing(int requestId, const QHostAddress &address, quint16 port)
{
    if (requestId <= m_lastUdpPingRequestId)
        return false;
    m_lastUdpPingRequestId = requestId;
    m_udpAddress = address;
    m_udpPort = port;
    return true;
}

void ClientConnection::send(const NetworkMessage &message)
{
    sendFrame(m_core->encode(message));
}

// Nothing is written to the socket here. Each frame remembers whether the turn already had
// database writes when it was sent: a frame sent before the first write does not depend on the
// commit and survives withholdUncommittedOutput unchanged. After close has set the stage, further
// frames are ignored.
void ClientConnection::sendFrame(const SharedFrame &frame)
{
    if (!frame || m_stage == Stage::Closed)
        return;
    m_held.push_back(HeldFrame{frame, m_core->database().hasTurnWrites()});
    m_heldBytes += frame->size();
    noteOutputLevel();
    m_core->noteTurnWork(this);
}

qint64 ClientConnection::socketBacklog() const
{
    return m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite();
}

// Adds up the three places where output waits: held for the commit, queued for the socket, and
// inside the socket as plain or encrypted bytes.
qint64 ClientConnection::pendingOutputBytes() const
{
    return m_heldBytes + m_queuedBytes + socketBacklog();
}

// The time is set only on crossing the cap, so further sends do not restart the clock; -1 means
// the output is within the cap.
void ClientConnection::noteOutputLevel()
{
    if (pendingOutputBytes() <= OutputCapBytes)
        m_overCapSinceElapsedMillis = -1;
    else if (m_overCapSinceElapsedMillis < 0)
        m_overCapSinceElapsedMillis = m_core->elapsedMillis();
}

bool ClientConnection::isOutputStalled(qint64 elapsedMillis) const
{
    return m_overCapSinceElapsedMillis >= 0 && elapsedMillis - m_overCapSinceElapsedMillis >= StalledOutputTimeoutInMillis;
}

// Reports only the socket's backlog and the input buffer; held and queued frames are not part of
// these two figures.
void ClientConnection::updateAccounting()
{
    m_budget->update(&m_accountedSocketBytes, socketBacklog());
    m_budget->update(&m_accountedInputBytes, m_buffer.size());
}

// Runs when the outcome of the turn's writes is known, so held frames may leave now. They join the
// end of the queue, which keeps the order of sending across turns.
void ClientConnection::endTurn()
{
    for (HeldFrame &held : m_held)
        m_queue.push_back(std::move(held.frame));
    m_queuedBytes += m_heldBytes;
    m_held.clear();
    m_heldBytes = 0;
    // A closing connection gets everything at once, as no later feed will follow for it.
    if (m_closePending) {
        finishClose();
        return;
    }
    feed(false);
}

// Has to run before endTurn, while the frames are still in m_held. Each answer that waited for the
// commit becomes an error answer to the same request, and all such events together become one
// DataSyncRequiredEvent: two answers and three events leave two errors and one sync event. The
// replacements do not await a commit.
void ClientConnection::withholdUncommittedOutput(const QString &reason)
{
    std::deque<HeldFrame> kept;
    int answers = 0;
    int events = 0;
    for (HeldFrame &held : m_held) {
        if (!held.awaitsCommit) {
            kept.push_back(std::move(held));
            continue;
        }
        m_heldBytes -= held.frame->size();
        if (!held.frame->isResponse()) {
            ++events;
            continue;
        }
        ++answers;
        const auto answer = errorAnswer(held.frame->responseType(), held.frame->requestId(), reason);
        if (SharedFrame error = m_core->encode(*answer)) {
            m_heldBytes += error->size();
            kept.push_back(HeldFrame{std::move(error), false});
        }
    }
    // kept preserves the order of the remaining frames; the sync event goes after all of them.
    m_held.swap(kept);
    if (events > 0 && isLoggedIn()) {
        if (SharedFrame sync = m_core->encode(client_server_protocol::DataSyncRequiredEvent(false))) {
            m_heldBytes += sync->size();
            m_held.push_back(HeldFrame{std::move(sync), false});
        }
    }
    if (answers > 0 || events > 0)
        qInfo().noquote() << "Connection" << name() << "gets" << answers << "answers as errors and" << events
                          << "events withheld:" << reason;
    noteOutputLevel();
}

// With whole set, the complete queue is passed to the socket. Otherwise portions of at most
// FeedChunkBytes follow until the backlog reaches SocketLowMarkBytes, and onBytesWritten continues
// from there.
void ClientConnection::feed(bool whole)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        updateAccounting();
        return;
    }
    while (!m_queue.empty() && (whole || socketBacklog() < SocketLowMarkBytes)) {
        const QByteArray &bytes = m_queue.front()->bytes();
        const qint64 length = whole ? bytes.size() - m_frontOffset
                                    : qMin<qint64>(FeedChunkBytes, bytes.size() - m_frontOffset);
        const qint64 written = m_socket->write(bytes.constData() + m_frontOffset, length);
        if (written <= 0)
            break;
        // A frame may leave in several portions: of 100 bytes with 60 written, m_frontOffset is 60
        // and the next write starts there. The frame is popped only when all of it was taken.
        m_frontOffset += written;
        m_queuedBytes -= written;
        if (m_frontOffset == bytes.size()) {
            m_queue.pop_front();
            m_frontOffset = 0;
        }
    }
    updateAccounting();
    noteOutputLevel();
    // Reading stops above the cap but resumes only at half of it, so a connection near the cap
    // does not switch back and forth with every write.
    if (m_readingHeld && pendingOutputBytes() <= OutputCapBytes / 2)
        resumeReading();
}

void ClientConnection::onBytesWritten()
{
    // The system took bytes: the client is reading. While its own messages wait for
    // that, taking its output is what keeps it from counting as idle.
    if (m_overCapSinceElapsedMillis >= 0) {
        m_overCapSinceElapsedMillis = m_core->elapsedMillis();
        m_lastActivityElapsedMillis = m_overCapSinceElapsedMillis;
    }
    // While a close is pending the queue waits for endTurn, so nothing more is fed here.
    if (m_closePending || m_stage == Stage::Closed) {
        updateAccounting();
        return;
    }
    feed(false);
}

// May be called repeatedly: only the first reason is logged, and a closed stage ends the call.
void ClientConnection::close(const QString &reason)
{
    if (!m_closeLogged) {
        m_closeLogged = true;
        qInfo().noquote() << "Connection" << name() << "closed:" << reason;
    }
    if (m_stage == Stage::Closed)
        return;
    // Set before onConnectionEnding, so whatever the core does there can neither send on this
    // connection nor close it a second time.
    m_stage = Stage::Closed;
    m_buffer.clear();
    updateAccounting();
    m_core->onConnectionEnding(this);
    // An unconnected socket emits no further disconnected signal, so the end is reported directly.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        onDisconnected();
        return;
    }
    // What the turn queued still goes, after the turn's writes are committed.
    m_closePending = true;
    m_core->noteTurnWork(this);
}

// Starts the grace period that cutIfUndeliveredPastGrace measures, then hands all remaining output
// to the socket.
void ClientConnection::finishClose()
{
    m_closePending = false;
    m_closingSinceUtcInMillis = m_core->nowUtcInMillis();
    feed(true);
    disconnectOnceDelivered();
}

// Qt's backlog covers only what the process still holds, so the bytes in the kernel's send queue
// are added. If they cannot be asked for, they count as zero.
qint64 ClientConnection::undeliveredBytes() const
{
    int unsent = 0;
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor < 0 || ::ioctl(int(descriptor), SIOCOUTQ, &unsent) != 0)
        unsent = 0;
    return socketBacklog() + unsent;
}

void ClientConnection::disconnectOnceDelivered()
{
    // Timer calls may arrive after the end was requested or reported; they stop here.
    if (m_disconnectRequested || m_closedEmitted)
        return;
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        onDisconnected();
        return;
    }
    // The end would wait behind bytes the client does not take: only once they are taken
    // does the socket close; the periodic check cuts it after the grace.
    if (undeliveredBytes() > 0) {
        QTimer::singleShot(DeliveryCheckIntervalInMillis, this, &ClientConnection::disconnectOnceDelivered);
        return;
    }
    m_disconnectRequested = true;
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        onDisconnected();
}

bool ClientConnection::cutIfUndeliveredPastGrace(qint64 nowUtcInMillis)
{
    // A negative m_closingSinceUtcInMillis means the closing has not reached finishClose, so the
    // grace does not run yet.
    if (m_closingSinceUtcInMillis < 0 || m_closedEmitted
        || nowUtcInMillis - m_closingSinceUtcInMillis < CloseGraceInMillis)
        return false;
    qInfo().noquote() << "Connection" << name() << "cut: the client took not all of its last output within"
                      << CloseGraceInMillis / 1000 << "s";
    cutSocket(m_socket);
    updateAccounting();
    onDisconnected();
    return true;
}

// Ends the connection at once without delivering its output. m_closePending is reset because
// onDisconnected would otherwise wait for an endTurn and not emit closed.
void ClientConnection::drop(const QString &reason)
{
    if (!m_closeLogged) {
        m_closeLogged = true;
        qInfo().noquote() << "Connection" << name() << "closed:" << reason;
    }
    m_held.clear();
    m_queue.clear();
    m_heldBytes = 0;
    m_queuedBytes = 0;
    m_frontOffset = 0;
    m_closePending = false;
    if (m_stage != Stage::Closed) {
        m_stage = Stage::Closed;
        m_buffer.clear();
        m_core->onConnectionEnding(this);
    }
    cutSocket(m_socket);
    updateAccounting();
    onDisconnected();
}

// Covers the queued frames only; frames still in m_held stay there until endTurn.
void ClientConnection::flush()
{
    feed(true);
    m_socket->flush();
}

void ClientConnection::onDisconnected()
{
    // With the socket unconnected, close calls this method again and closed is emitted in that
    // inner call; m_closedEmitted then stops the outer one.
    if (m_stage != Stage::Closed)
        close(QStringLiteral("closed by the client"));
    if (m_closedEmitted || m_closePending)
        return;
    m_closedEmitted = true;
    emit closed(this);
}

// The gate for all reading. Its answer can change with each handled message, so handleFrames asks
// again before every frame.
bool ClientConnection::mayRead() const
{
    return m_stage != Stage::Closed && !m_inflating && pendingOutputBytes() <= OutputCapBytes
        && !m_budget->isReadingPaused();
}

void ClientConnection::holdReading()
{
    if (m_readingHeld)
        return;
    m_readingHeld = true;
    m_core->noteReadingHeld(this);
}

void ClientConnection::resumeReading()
{
    if (!m_readingHeld || m_resumeScheduled)
        return;
    if (!mayRead()) {
        // Still held: the server tries again when the budget allows.
        m_core->noteReadingHeld(this);
        return;
    }
    // Later, from the event loop: the caller may be in the middle of handling a message.
    m_resumeScheduled = true;
    // The conditions are checked again when the call arrives, as the output or the budget may have
    // changed by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_resumeScheduled = false;
            if (!m_readingHeld)
                return;
            if (!mayRead()) {
                m_core->noteReadingHeld(this);
                return;
            }
            // Cleared before pump, because holdReading does nothing while the flag is set and
            // could not register a new hold.
            m_readingHeld = false;
            pump();
        },
        Qt::QueuedConnection);
}

// Input after the close is read and thrown away. While reading is held the bytes stay in the
// socket, and resumeReading picks them up later.
void ClientConnection::onReadyRead()
{
    if (m_stage == Stage::Closed) {
        m_socket->readAll();
        return;
    }
    if (!mayRead()) {
        holdReading();
        return;
    }
    // A turn's share is already scheduled; it reads what came.
    if (m_pumpScheduled)
        return;
    pump();
}

void ClientConnection::pump()
{
    // The frame buffer takes from the socket no more than the socket's own buffer holds,
    // or the first frame if that is larger, so a client that sends faster than it is
    // served waits in the system's buffers.
    qsizetype wanted = ReadBufferSize;
    if (m_buffer.size() >= DataFrame::HeaderSize) {
        // The length comes from the client, so it enlarges the portion only within the allowed
        // range; handleFrames closes the connection for a bad one.
        const qint32 length = qFromLittleEndian<qint32>(m_buffer.constData() + DataFrame::SignatureSize);
        if (length > 0 && length <= ServerOptions::MaxFramePayloadLength)
            wanted = qMax<qsizetype>(wanted, DataFrame::HeaderSize + length);
    }
    if (m_buffer.size() < wanted && m_socket->bytesAvailable() > 0)
        m_buffer.append(m_socket->read(wanted - m_buffer.size()));
    handleFrames(FramesPerTurn);
    if (m_stage == Stage::Closed || m_readingHeld || m_pumpScheduled)
        return;
    // Frames already in m_buffer cause no new readyRead, so without this turn they would lie there
    // until the client sent more.
    if (m_socket->bytesAvailable() > 0 || hasCompleteFrame()) {
        // The rest in a later turn: every other connection gets its share first.
        m_pumpScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pumpScheduled = false;
                if (m_stage == Stage::Closed)
                    return;
                if (!mayRead()) {
                    holdReading();
                    return;
                }
                pump();
            },
            Qt::QueuedConnection);
    }
}

bool ClientConnection::hasCompleteFrame() const
{
    if (m_buffer.size() < DataFrame::HeaderSize)
        return false;
    const qint32 length = qFromLittleEndian<qint32>(m_buffer.constData() + DataFrame::SignatureSize);
    // A bad header counts: handling it closes the connection.
    return length < 0 || m_buffer.size() >= DataFrame::HeaderSize + qsizetype(length);
}

// Takes bytes that did not come through pump and handles them by the same rules, but without the
// limit of frames per turn. If reading is or becomes held, the rest stays in m_buffer.
void ClientConnection::receive(const QByteArray &bytes)
{
    if (m_stage == Stage::Closed)
        return;
    m_buffer.append(bytes);
    handleFrames(std::numeric_limits<int>::max());
}

void ClientConnection::handleFrames(int maxFrames)
{
    const QByteArrayView signature(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
    int handled = 0;
    while (!m_buffer.isEmpty() && handled < maxFrames && mayRead()) {
        const qsizetype available = m_buffer.size();
        // Compares as much of the signature as has arrived, so after two bytes a wrong start is
        // already refused instead of waiting for a full header.
        const qsizetype prefix = qMin<qsizetype>(available, DataFrame::SignatureSize);
        if (QByteArrayView(m_buffer.constData(), prefix) != signature.first(prefix)) {
            close(QStringLiteral("malformed frame: no frame signature"));
            return;
        }
        if (available < DataFrame::HeaderSize)
            break;
        const qint32 length = qFromLittleEndian<qint32>(m_buffer.constData() + DataFrame::SignatureSize);
        // Worked out for each frame anew: a login handled in this loop raises the limit for the
        // next frame. The declared length is checked before the body has arrived, so an oversized
        // one is never collected.
        const int limit = isLoggedIn() ? ServerOptions::MaxFramePayloadLength
                                       : ServerOptions::MaxFramePayloadLengthBeforeLogin;
        if (length < 0 || length > limit) {
            close(QStringLiteral("frame declares %1 bytes, at most %2 are allowed%3")
                      .arg(length)
                      .arg(limit)
                      .arg(isLoggedIn() ? QString() : QStringLiteral(" before the login")));
            return;
        }
        if (available < DataFrame::HeaderSize + qsizetype(length))
            break;
        // Takes the frame out of m_buffer, so the next round starts at the following header.
        const DataFrame frame = DataFrame::readFrom(&m_buffer, limit);
        if (frame.isNull()) {
            close(QStringLiteral("malformed frame: checksum mismatch"));
            return;
        }
        ++handled;
        handlePayload(frame.data());
    }
    if (m_stage == Stage::Closed)
        return;
    updateAccounting();
    if (!mayRead())
        holdReading();
}

bool ClientConnection::isWithinMessageRate()
{
    const qint64 now = m_core->nowUtcInMillis();
    // A fixed window of one second, started anew also when the clock was set back. With a limit of
    // 50, the 51st message within a window gives false and handlePayload closes the connection.
    if (now - m_rateWindowStart >= 1000 || now < m_rateWindowStart) {
        m_rateWindowStart = now;
        m_messagesInWindow = 0;
    }
    return ++m_messagesInWindow <= m_core->maxMessagesPerSecond();
}

void ClientConnection::handlePayload(const QByteArray &payload)
{
    m_lastActivityElapsedMillis = m_core->elapsedMillis();
    if (!isWithinMessageRate()) {
        close(QStringLiteral("more than %1 messages within one second").arg(m_core->maxMessagesPerSecond()));
        return;
    }
    // The head is read before anything is decompressed, so a message that declares too large a
    // size is refused without the cost of inflating it.
    const EnvelopeHead head = readEnvelopeHead(payload);
    if (head.isCompressed) {
        if (!isLoggedIn()) {
            close(QStringLiteral("compressed message before the login"));
            return;
        }
        const qint64 cap = maxInflatedArgsSize(head.type);
        if (head.declaredArgsSize > cap) {
            close(QStringLiteral("malformed message: compressed %1 declares %2 bytes, at most %3 are allowed")
                      .arg(head.type.name())
                      .arg(head.declaredArgsSize)
                      .arg(cap));
            return;
        }
        // Large messages would block the other connections while they are inflated; smaller ones
        // are handled right here.
        if (head.declaredArgsSize > InflateOffThreadBytes) {
            inflateOffThread(payload);
            return;
        }
    }
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(payload));
    if (!message || message->isNull()) {
        close(QStringLiteral("malformed message of %1 bytes").arg(payload.size()));
        return;
    }
    m_core->dispatch(*this, *message);
}

void ClientConnection::inflateOffThread(const QByteArray &payload)
{
    // The connection reads nothing more until the message is handled, so its messages
    // keep their order; other connections go on meanwhile.
    m_inflating = true;
    auto *watcher = new QFutureWatcher<std::shared_ptr<NetworkMessage>>(this);
    // Runs in the connection's thread. Watcher and callback belong to this object, so if the
    // connection is destroyed first, the result is dropped without a call.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, size = payload.size()] {
        watcher->deleteLater();
        // Cleared before resumeReading, whose mayRead would otherwise refuse. Reading was held by
        // handleFrames, which found mayRead false once this message went to the worker.
        m_inflating = false;
        if (m_stage == Stage::Closed)
            return;
        const std::shared_ptr<NetworkMessage> message = watcher->result();
        if (!message || message->isNull()) {
            close(QStringLiteral("malformed message of %1 bytes").arg(size));
            return;
        }
        m_core->dispatch(*this, *message);
        resumeReading();
    });
    // The worker gets its own copy of the payload and touches nothing of the connection, so it may
    // outlast it.
    watcher->setFuture(QtConcurrent::run(m_core->workerPool(), [payload] {
        return std::shared_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(payload));
    }));
}

} // namespace ombrix_server_impl
