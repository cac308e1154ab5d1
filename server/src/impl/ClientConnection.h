#pragma once

#include "UserPushNotificationOptions.h"
#include "UserSessionDiagnosticSettings.h"
#include "UserSessionInfo.h"
#include "impl/OutgoingFrame.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>

class QSslSocket;

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class MemoryBudget;
class ServerCore;

// One client's TLS connection: cuts the byte stream into frames (a few KiB until the
// login, 8 MiB after it), turns them into messages for the server's dispatch table,
// and holds the login state and the user session of the connection.
//
// What it sends waits in a queue of shared frames: frames of the current event-loop
// turn are held until the server has committed the turn's writes, and the socket is fed
// only a little ahead of what the system takes. While more than OutputCapBytes wait,
// the connection reads nothing from its client; a client that takes nothing for
// StalledOutputTimeoutInMillis is dropped by the server's periodic check.
class ClientConnection : public QObject
{
    Q_OBJECT

public:
    enum class Stage { AwaitingHandshake, AwaitingLogin, LoggingIn, LoggedIn, Closed };

    // Output a client may leave unread before the server stops reading from it.
    static constexpr qint64 OutputCapBytes = 4 * 1024 * 1024;
    // How far the socket is fed ahead of the system, and in which pieces.
    static constexpr qint64 SocketLowMarkBytes = 128 * 1024;
    static constexpr qint64 FeedChunkBytes = 64 * 1024;
    // Socket bytes read ahead of the frame reader.
    static constexpr qint64 ReadBufferSize = 1024 * 1024;
    // A client over its output cap that takes nothing for this long is dropped.
    static constexpr qint64 StalledOutputTimeoutInMillis = 30000;
    // Frames handled per connection in one turn of the event loop; the rest waits for
    // the next turn, after the other connections had theirs.
    static constexpr int FramesPerTurn = 32;
    // Compressed messages declaring more than this are inflated off the server's thread.
    static constexpr qint64 InflateOffThreadBytes = 256 * 1024;
    // A closed connection whose last output the client has not all taken this long after
    // the close is cut (reset), so that the client sees the end all the same.
    static constexpr qint64 CloseGraceInMillis = 5000;

    // A connection from the listener comes with the ticket the connection caps counted it
    // under (0 for one that is not counted).
    ClientConnection(int id, QSslSocket *socket, ServerCore *core, qint64 acceptedUtcInMillis, quint64 gateTicket);
    ~ClientConnection() override;

    int id() const { return m_id; }
    // "#<id> <address>:<port>", for log lines.
    QString name() const;
    QString peerAddress() const;
    const QHostAddress &peerHostAddress() const { return m_peerHostAddress; }
    quint64 gateTicket() const { return m_gateTicket; }
    qint64 acceptedUtcInMillis() const { return m_acceptedUtcInMillis; }

    Stage stage() const { return m_stage; }
    // The connection caps hear of each step towards the login.
    void setStage(Stage stage);
    bool isLoggedIn() const { return m_stage == Stage::LoggedIn; }
    // A connection that sent a self-registration request: it may send nothing else and
    // never logs in.
    bool isSelfRegistering() const { return m_isSelfRegistering; }
    void setSelfRegistering() { m_isSelfRegistering = true; }

    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }
    void startSession(qint64 userId, const QString &userName, const QByteArray &userSessionId,
                      const QByteArray &udpCryptKey);

    // When the session started and what kind of client holds it, for the session list.
    void setSessionDetails(qint64 createdUtcInMillis, qint8 clientType)
    {
        m_sessionCreatedUtcInMillis = createdUtcInMillis;
        m_clientType = clientType;
    }
    UserSessionInfo userSessionInfo() const;

    // Per-session settings a client sends; kept as long as the session.
    void setDiagnosticSettings(const UserSessionDiagnosticSettings &settings) { m_diagnosticSettings = settings; }
    const UserSessionDiagnosticSettings &diagnosticSettings() const { return m_diagnosticSettings; }
    void setPushNotificationOptions(const UserPushNotificationOptions &options) { m_pushOptions = options; }
    const UserPushNotificationOptions &pushNotificationOptions() const { return m_pushOptions; }

    qint64 lastActivityElapsedMillis() const { return m_lastActivityElapsedMillis; }

    // Where the session's datagrams go: set by the session's newest UDP ping.
    const QHostAddress &udpAddress() const { return m_udpAddress; }
    quint16 udpPort() const { return m_udpPort; }
    // Takes the sender of a ping as the session's UDP endpoint when the ping is newer
    // than every one seen before; false (and nothing changes) for an older or replayed one.
    bool acceptUdpPing(int requestId, const QHostAddress &address, quint16 port);
    // Counts a message against the per-second limit; false when over it.
    bool isWithinMessageRate();

    // Bytes from the client, in any cut: every complete frame is handled while the
    // connection may read; the rest waits.
    void receive(const QByteArray &bytes);
    void send(const client_server_protocol::NetworkMessage &message);
    // A frame made by ServerCore::encode, for sending one message to many.
    void sendFrame(const SharedFrame &frame);

    // Output that waits here or in the socket.
    qint64 pendingOutputBytes() const;
    // Over the output cap without the client taking anything since the time-out.
    bool isOutputStalled(qint64 elapsedMillis) const;
    // End of the event-loop turn: the turn's frames may go; feeds the socket and ends a
    // pending close.
    void endTurn();
    // The turn's writes could not be stored: of the frames held since the turn first
    // wrote, answers become error answers with the reason and events are withheld; a
    // logged-in client that missed events is told to synchronise again.
    void withholdUncommittedOutput(const QString &reason);

    // Logs the reason once, sends what is queued and closes once the client has taken it
    // (or cuts the connection when it has not by the grace). Nothing more is read.
    void close(const QString &reason);
    // Logs the reason once and cuts the connection at once: queued output is dropped and
    // the client gets a reset, whatever it takes.
    void drop(const QString &reason);
    // For the periodic check: cuts a closed connection whose output is still not taken
    // the grace after its close; true when it did.
    bool cutIfUndeliveredPastGrace(qint64 nowUtcInMillis);
    // Hands what is queued to the system now.
    void flush();

    // Reading stopped for the output cap, the memory budget or an inflating message.
    bool isReadingHeld() const { return m_readingHeld; }
    // Picks reading up again when nothing holds it any more.
    void resumeReading();

signals:
    void closed(ombrix_server_impl::ClientConnection *connection);

private:
    void onReadyRead();
    // One turn's share of reading: socket bytes into the frame buffer, a few frames
    // handled, the rest scheduled for a later turn.
    void pump();
    void handleFrames(int maxFrames);
    bool hasCompleteFrame() const;
    void onDisconnected();
    void onBytesWritten();
    void handlePayload(const QByteArray &payload);
    void inflateOffThread(const QByteArray &payload);
    bool mayRead() const;
    void holdReading();
    void feed(bool whole);
    qint64 socketBacklog() const;
    void updateAccounting();
    void noteOutputLevel();
    void finishClose();
    // Ends a close once the client has taken every byte, the system's included; until
    // then it looks again shortly.
    void disconnectOnceDelivered();
    // Bytes not taken by the client: in the socket and in the system's send queue.
    qint64 undeliveredBytes() const;

    const int m_id;
    QSslSocket *m_socket;
    ServerCore *m_core;
    std::shared_ptr<MemoryBudget> m_budget;
    QString m_peer;
    QHostAddress m_peerHostAddress;
    const qint64 m_acceptedUtcInMillis;
    const quint64 m_gateTicket;
    bool m_isSelfRegistering = false;
    QByteArray m_buffer;
    Stage m_stage = Stage::AwaitingHandshake;
    bool m_closeLogged = false;
    bool m_closePending = false;
    bool m_disconnectRequested = false;
    // When the close was handed to the socket; -1 before.
    qint64 m_closingSinceUtcInMillis = -1;
    bool m_closedEmitted = false;
    bool m_readingHeld = false;
    bool m_resumeScheduled = false;
    bool m_pumpScheduled = false;
    bool m_inflating = false;

    // Frames of the current turn, then frames free to go; the front one is written from
    // m_frontOffset on.
    struct HeldFrame
    {
        SharedFrame frame;
        // Held after the turn first wrote: it may tell of what the commit stores.
        bool awaitsCommit = false;
    };
    std::deque<HeldFrame> m_held;
    std::deque<SharedFrame> m_queue;
    qint64 m_heldBytes = 0;
    qint64 m_queuedBytes = 0;
    qsizetype m_frontOffset = 0;
    // Bytes of the socket and of the read buffer as the memory budget has them.
    qint64 m_accountedSocketBytes = 0;
    qint64 m_accountedInputBytes = 0;
    // Since when the output is over the cap without progress; -1 while under it.
    qint64 m_overCapSinceElapsedMillis = -1;

    qint64 m_userId = -1;
    QString m_userName;
    QByteArray m_userSessionId;
    QByteArray m_udpCryptKey;
    qint64 m_sessionCreatedUtcInMillis = 0;
    qint8 m_clientType = 0;
    UserSessionDiagnosticSettings m_diagnosticSettings;
    UserPushNotificationOptions m_pushOptions;
    QHostAddress m_udpAddress;
    quint16 m_udpPort = 0;
    qint64 m_lastUdpPingRequestId = -1;

    qint64 m_lastActivityElapsedMillis = 0;
    qint64 m_rateWindowStart = 0;
    int m_messagesInWindow = 0;
};

} // namespace ombrix_server_impl
