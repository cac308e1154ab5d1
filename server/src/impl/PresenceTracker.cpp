/*
 * Works out each user's presence from their sessions, idle marks and chosen status, and sends
 * changes to those who may see them. Callers change state and mark users first; announceChanges
 * then compares each marked user with the status last told and groups the differences by receiver.
 */
#include "impl/PresenceTracker.h"

#include "impl/ClientConnection.h"
#include "impl/ServerDatabase.h"
#include "impl/SessionRegistry.h"
#include "presence_status/PresenceStatusChangedEvent.h"

#include <QMap>

#include <algorithm>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

PresenceStatus PresenceTracker::presenceOf(qint64 userId, const SessionRegistry &sessionRegistry) const
{
    const QList<ClientConnection *> sessions = sessionRegistry.sessionsOf(userId);
    if (std::none_of(sessions.cbegin(), sessions.cend(), [](const ClientConnection *c) { return c->isLoggedIn(); }))
        return PresenceStatus::Offline;
    const PresenceStatus chosen = m_chosen.value(userId, PresenceStatus::Available);
    // The list isn't empty here, because an empty one already returned Offline above; all_of would
    // otherwise be true for it. A chosen status other than Available is kept even when all
    // sessions are idle.
    const bool allIdle = std::all_of(sessions.cbegin(), sessions.cend(),
                                     [this](ClientConnection *c) { return m_idleSessions.contains(c); });
    return chosen == PresenceStatus::Available && allIdle ? PresenceStatus(PresenceStatus::Away) : chosen;
}

// The pointers serve only as keys and are not dereferenced through this set. A connection must be
// forgotten before it is destroyed, or a later one at the same address would start out idle.
void PresenceTracker::setIdle(ClientConnection *connection, bool isIdle)
{
    if (isIdle)
        m_idleSessions.insert(connection);
    else
        m_idleSessions.remove(connection);
}

void PresenceTracker::clear()
{
    m_announced.clear();
    m_toAnnounce.clear();
    m_idleSessions.clear();
}

void PresenceTracker::announceChanges(ServerDatabase &database, const SessionRegistry &sessions,
                                      const std::function<SharedFrame(const csp::NetworkMessage &)> &encode)
{
    if (m_toAnnounce.isEmpty())
        return;
    QSet<qint64> dirty;
    // Swapping empties the set before the work starts, so a user marked meanwhile is kept for the
    // next call.
    dirty.swap(m_toAnnounce);
    // Per receiver, the changes it may see, in one event.
    QHash<qint64, QMap<qint64, PresenceStatus>> byReceiver;
    for (const qint64 userId : std::as_const(dirty)) {
        const PresenceStatus status = presenceOf(userId, sessions);
        // Users never announced count as Offline, so one who came and went between two calls
        // causes no event.
        if (m_announced.value(userId, PresenceStatus::Offline) == status)
            continue;
        m_announced.insert(userId, status);
        FlatSet<qint64> receivers = database.userIdsSharingRoomsWith(userId);
        receivers.insert(userId);
        for (const qint64 receiver : receivers) {
            if (sessions.hasSessions(receiver))
                byReceiver[receiver].insert(userId, status);
        }
    }
    QHash<QByteArray, SharedFrame> frames;
    for (auto it = byReceiver.cbegin(); it != byReceiver.cend(); ++it) {
        const csp::PresenceStatusChangedEvent event(*it);
        // QMap iterates in user id order, so receivers with the same changes get the same bytes as
        // key and the frame is encoded once for them.
        const QByteArray key = event.toByteArray(false);
        SharedFrame &frame = frames[key];
        if (!frame)
            frame = encode(event);
        for (ClientConnection *connection : sessions.sessionsOf(it.key())) {
            if (connection->isLoggedIn())
                connection->sendFrame(frame);
        }
    }
}

} // namespace ombrix_server_impl
