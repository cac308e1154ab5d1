/*
 * Keeps, per room, the open dialings and the users on the line, and turns requests into call
 * events for the sessions concerned. A dialing starts in startDialing; accept turns it into
 * participants, while decline, cancelDialing, hangUp, expire and the end of a session take it
 * away. All state sits in m_rooms, whose entries are meant to last only while they hold a dialing
 * or a participant, so the public methods that may empty a room drop its entry at the end. Nothing
 * here locks, so calls must not overlap across threads.
 */
#include "impl/CallRelay.h"

#include "call/CallAcceptedEvent.h"
#include "call/CallEndedEvent.h"
#include "call/IncomingDialingStartedEvent.h"
#include "impl/ClientConnection.h"
#include "impl/LogText.h"
#include "impl/ServerCore.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

CallRelay::CallRelay(ServerCore *core)
    : m_core(core)
{
}

void CallRelay::sendToUser(qint64 userId, const csp::NetworkMessage &message, const ClientConnection *except)
{
    for (ClientConnection *session : m_core->sessionsOf(userId)) {
        if (session != except && session->isLoggedIn())
            session->send(message);
    }
}

void CallRelay::sendToConnection(ClientConnection *connection, const csp::NetworkMessage &message)
{
    if (connection && connection->isLoggedIn())
        connection->send(message);
}

// Only participants count: a user who is dialing or being rung is not busy yet and can still be
// rung by others.
bool CallRelay::isOnTheLine(qint64 userId) const
{
    for (const RoomCall &call : m_rooms) {
        if (call.participants.contains(userId))
            return true;
    }
    return false;
}

FlatSet<qint64> CallRelay::participants(qint64 roomId) const
{
    // For an unknown room value() gives an empty RoomCall and, unlike operator[], adds no entry to
    // m_rooms.
    return m_rooms.value(roomId).participants;
}

int CallRelay::dialingCount() const
{
    int count = 0;
    for (const RoomCall &call : m_rooms)
        count += int(call.dialings.size());
    return count;
}

// leave and withdrawDialings may empty a room but never erase it, so their callers run this
// afterwards. Iterators to the room are invalid once it was erased.
void CallRelay::dropIfIdle(qint64 roomId)
{
    const auto it = m_rooms.find(roomId);
    if (it != m_rooms.end() && it->dialings.isEmpty() && it->participants.isEmpty())
        m_rooms.erase(it);
}

void CallRelay::startDialing(ClientConnection &caller, qint64 roomId, const FlatSet<qint64> &calleeUserIds)
{
    const qint64 callerUserId = caller.userId();
    const qint64 now = m_core->nowUtcInMillis();
    int rung = 0;
    for (const qint64 calleeUserId : calleeUserIds) {
        csp::CallEndReason refusal;
        // The order of the tests decides which reason the caller hears: a user who is no member
        // and has no session either is reported as CalleeIsWrongError.
        if (calleeUserId == callerUserId || !m_core->isRoomMember(calleeUserId, roomId))
            refusal = csp::CallEndReason::CalleeIsWrongError;
        else if (m_core->sessionsOf(calleeUserId).isEmpty())
            refusal = csp::CallEndReason::CalleeIsNotLoggedInError;
        else if (isOnTheLine(calleeUserId))
            refusal = csp::CallEndReason::CalleeIsBusy;
        if (refusal != csp::CallEndReason::Unknown) {
            sendToConnection(&caller, csp::CallEndedEvent(roomId, calleeUserId, refusal, callerUserId));
            continue;
        }
        // Dialing the same callee again starts the time anew.
        m_rooms[roomId].dialings.insert({callerUserId, calleeUserId}, Dialing{&caller, now});
        sendToUser(calleeUserId, csp::IncomingDialingStartedEvent(roomId, callerUserId));
        ++rung;
    }
    qInfo().noquote() << "User" << quotedForLog(caller.userName()) << "dials" << rung << "of" << calleeUserIds.size()
                      << "users in room" << roomId;
}

void CallRelay::cancelDialing(ClientConnection &caller, qint64 roomId, const FlatSet<qint64> &calleeUserIds)
{
    const auto it = m_rooms.find(roomId);
    if (it == m_rooms.end())
        return;
    const qint64 callerUserId = caller.userId();
    for (const qint64 calleeUserId : calleeUserIds) {
        // The key holds users, not sessions, so the caller may cancel from another session than
        // the one that dialed. A callee without an open dialing, such as one who has just
        // accepted, hears nothing.
        if (it->dialings.remove({callerUserId, calleeUserId}) == 0)
            continue;
        sendToUser(calleeUserId,
                   csp::CallEndedEvent(roomId, callerUserId, csp::CallEndReason::DialingCanceledByCaller, callerUserId));
    }
    dropIfIdle(roomId);
}

QString CallRelay::accept(ClientConnection &callee, qint64 roomId, qint64 callerUserId)
{
    const qint64 calleeUserId = callee.userId();
    const auto room = m_rooms.find(roomId);
    // The default iterator only fills the gap for an unknown room; the next test looks at the room
    // first, so it is never compared or dereferenced.
    const auto dialing = room == m_rooms.end() ? DialingMap::iterator() : room->dialings.find({callerUserId, calleeUserId});
    if (room == m_rooms.end() || dialing == room->dialings.end())
        return QStringLiteral("User %1 is not dialing you in room %2.").arg(callerUserId).arg(roomId);
    // Read before the erase, which destroys the Dialing that holds it.
    ClientConnection *callerConnection = dialing->callerConnection;
    room->dialings.erase(dialing);
    // startDialing refuses users who dial themselves, so a new call begins with two different
    // participants. A call can also grow: with {1, 2} on the line, user 3 accepting a dialing of
    // user 2 gives {1, 2, 3}.
    room->participants.insert(callerUserId);
    room->participants.insert(calleeUserId);
    const csp::CallAcceptedEvent event(roomId, calleeUserId, callerUserId);
    sendToConnection(callerConnection, event);
    // The callee's other sessions stop ringing: the call was taken here.
    sendToUser(calleeUserId, event, &callee);
    qInfo().noquote() << "User" << quotedForLog(callee.userName()) << "accepted the call of user" << callerUserId
                      << "in room" << roomId;
    return QString();
}

QString CallRelay::decline(ClientConnection &callee, qint64 roomId, qint64 callerUserId)
{
    const qint64 calleeUserId = callee.userId();
    const auto room = m_rooms.find(roomId);
    const auto dialing = room == m_rooms.end() ? DialingMap::iterator() : room->dialings.find({callerUserId, calleeUserId});
    if (room == m_rooms.end() || dialing == room->dialings.end())
        return QStringLiteral("User %1 is not dialing you in room %2.").arg(callerUserId).arg(roomId);
    ClientConnection *callerConnection = dialing->callerConnection;
    room->dialings.erase(dialing);
    // Unlike accept, this may leave the room with neither dialings nor participants.
    dropIfIdle(roomId);
    const csp::CallEndedEvent event(roomId, calleeUserId, csp::CallEndReason::DialingDeclinedByCallee, callerUserId);
    sendToConnection(callerConnection, event);
    sendToUser(calleeUserId, event, &callee);
    return QString();
}

// A null onlyFrom withdraws all dialings of the caller in this room; otherwise those started from
// other sessions of the same user stay.
void CallRelay::withdrawDialings(qint64 roomId, qint64 callerUserId, const ClientConnection *onlyFrom)
{
    const auto room = m_rooms.find(roomId);
    if (room == m_rooms.end())
        return;
    for (auto it = room->dialings.begin(); it != room->dialings.end();) {
        if (it.key().first != callerUserId || (onlyFrom && it->callerConnection != onlyFrom)) {
            ++it;
            continue;
        }
        // Copied out because the key is gone after the erase, which also moves the iterator to the
        // next entry.
        const qint64 calleeUserId = it.key().second;
        it = room->dialings.erase(it);
        sendToUser(calleeUserId,
                   csp::CallEndedEvent(roomId, callerUserId, csp::CallEndReason::DialingCanceledByCaller, callerUserId));
    }
}

// With participants {1, 2}, user 1 leaving tells user 2 and then empties the set, since one user
// alone is no call; with {1, 2, 3} the set stays {2, 3}. A user who is not a participant causes no
// event.
void CallRelay::leave(qint64 roomId, qint64 userId, const ClientConnection *except)
{
    const auto room = m_rooms.find(roomId);
    if (room == m_rooms.end() || !room->participants.remove(userId))
        return;
    const csp::CallEndedEvent event(roomId, userId, csp::CallEndReason::HungUp, userId);
    // The leaving user was removed above, so this reaches the others only; the user's own sessions
    // follow, without the excepted one.
    for (const qint64 participant : room->participants)
        sendToUser(participant, event);
    sendToUser(userId, event, except);
    // A call of one is over; that client finishes it by itself.
    if (room->participants.size() == 1)
        room->participants = FlatSet<qint64>();
}

void CallRelay::hangUp(ClientConnection &sender, qint64 roomId)
{
    withdrawDialings(roomId, sender.userId(), nullptr);
    leave(roomId, sender.userId(), &sender);
    dropIfIdle(roomId);
}

void CallRelay::expire(qint64 nowUtcInMillis)
{
    for (auto room = m_rooms.begin(); room != m_rooms.end();) {
        for (auto it = room->dialings.begin(); it != room->dialings.end();) {
            // The limit itself counts as expired: a dialing started at 10000 is kept at 39999 and
            // dropped at 40000.
            if (nowUtcInMillis - it->startedUtcInMillis >= DialingTimeoutInMillis)
                it = room->dialings.erase(it);
            else
                ++it;
        }
        if (room->dialings.isEmpty() && room->participants.isEmpty())
            room = m_rooms.erase(room);
        else
            ++room;
    }
}

void CallRelay::onSessionEnded(ClientConnection *connection, bool isUsersLastSession)
{
    const qint64 userId = connection->userId();
    // A copy of the keys, because dropIfIdle erases entries of m_rooms while this loop runs.
    const QList<qint64> roomIds = m_rooms.keys();
    for (const qint64 roomId : roomIds) {
        withdrawDialings(roomId, userId, connection);
        if (isUsersLastSession) {
            // withdrawDialings leaves the room's entry in place even when it is empty, so
            // operator[] finds it and creates nothing.
            RoomCall &room = m_rooms[roomId];
            for (auto it = room.dialings.begin(); it != room.dialings.end();) {
                // The map is ordered by caller, so the dialings to one callee are scattered and
                // the whole map has to be scanned.
                if (it.key().second != userId) {
                    ++it;
                    continue;
                }
                const qint64 callerUserId = it.key().first;
                ClientConnection *callerConnection = it->callerConnection;
                it = room.dialings.erase(it);
                sendToConnection(callerConnection, csp::CallEndedEvent(roomId, userId,
                                                                       csp::CallEndReason::CalleeIsNotLoggedInError,
                                                                       callerUserId));
            }
            leave(roomId, userId, nullptr);
        }
        dropIfIdle(roomId);
    }
}

void CallRelay::clear()
{
    m_rooms.clear();
}

} // namespace ombrix_server_impl
