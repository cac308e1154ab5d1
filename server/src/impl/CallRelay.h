#pragma once

#include "call/CallEndReason.h"
#include "prime/FlatSet.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class ClientConnection;
class ServerCore;

// The calls of every room: who dials whom from which session, and which users are on the
// line. A dialing ends after DialingTimeoutInMillis on the server clock (both clients time
// out by themselves, so nobody is told). The ender, caller or callee named in an event is
// always the user of the session that caused it; callers have checked that this user is
// a member of the room.
class CallRelay
{
public:
    static constexpr qint64 DialingTimeoutInMillis = 30000;

    explicit CallRelay(ServerCore *core);

    // Rings each callee that can be called; tells the dialing session of each that cannot
    // (not a member or the caller: CalleeIsWrongError, no session:
    // CalleeIsNotLoggedInError, on the line in a call: CalleeIsBusy).
    void startDialing(ClientConnection &caller, qint64 roomId, const FlatSet<qint64> &calleeUserIds);
    // Withdraws the caller's dialings of these callees; they hear DialingCanceledByCaller.
    void cancelDialing(ClientConnection &caller, qint64 roomId, const FlatSet<qint64> &calleeUserIds);
    // Empty on success, else why not (no such dialing).
    QString accept(ClientConnection &callee, qint64 roomId, qint64 callerUserId);
    QString decline(ClientConnection &callee, qint64 roomId, qint64 callerUserId);
    // The user leaves the room's call (and withdraws its dialings there); nothing when the
    // user is not in it. The others hear HungUp; the last one left is off the line too.
    void hangUp(ClientConnection &sender, qint64 roomId);

    // Forgets the dialings older than the time-out.
    void expire(qint64 nowUtcInMillis);
    // A session ends: its dialings are withdrawn, and with the user's last session the
    // dialings to the user end with CalleeIsNotLoggedInError and its calls with HungUp.
    void onSessionEnded(ClientConnection *connection, bool isUsersLastSession);
    void clear();

    bool isOnTheLine(qint64 userId) const;
    FlatSet<qint64> participants(qint64 roomId) const;
    int dialingCount() const;

private:
    struct Dialing
    {
        ClientConnection *callerConnection = nullptr;
        qint64 startedUtcInMillis = 0;
    };
    // (caller, callee) -> dialing.
    using DialingMap = QMap<QPair<qint64, qint64>, Dialing>;
    struct RoomCall
    {
        DialingMap dialings;
        FlatSet<qint64> participants;
    };

    // Sends to every logged-in session of the user but one.
    void sendToUser(qint64 userId, const client_server_protocol::NetworkMessage &message,
                    const ClientConnection *except = nullptr);
    void sendToConnection(ClientConnection *connection, const client_server_protocol::NetworkMessage &message);
    void leave(qint64 roomId, qint64 userId, const ClientConnection *except);
    void withdrawDialings(qint64 roomId, qint64 callerUserId, const ClientConnection *onlyFrom);
    void dropIfIdle(qint64 roomId);

    ServerCore *m_core;
    QHash<qint64, RoomCall> m_rooms;
};

} // namespace ombrix_server_impl
