#pragma once

#include "PresenceStatus.h"
#include "impl/OutgoingFrame.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class ClientConnection;
class ServerDatabase;
class SessionRegistry;

// Presence: Offline without a session, else the status the user chose (Available at
// first), Away while every session of an Available user is idle. Changes are marked
// during a turn and told at its end, once per receiver.
class PresenceTracker
{
public:
    PresenceStatus presenceOf(qint64 userId, const SessionRegistry &sessions) const;
    void setChosen(qint64 userId, PresenceStatus status) { m_chosen.insert(userId, status); }
    void setIdle(ClientConnection *connection, bool isIdle);
    void forgetSession(ClientConnection *connection) { m_idleSessions.remove(connection); }
    void markChanged(qint64 userId) { m_toAnnounce.insert(userId); }
    // Forgets sessions and what was told; the chosen statuses stay.
    void clear();

    // The user's sessions and those of everybody sharing a room with the user hear of
    // each marked user whose presence differs from what was told last; receivers told
    // the same changes share one frame.
    void announceChanges(ServerDatabase &database, const SessionRegistry &sessions,
                         const std::function<SharedFrame(const client_server_protocol::NetworkMessage &)> &encode);

private:
    QHash<qint64, PresenceStatus> m_chosen;
    QHash<qint64, PresenceStatus> m_announced;
    QSet<qint64> m_toAnnounce;
    QSet<ClientConnection *> m_idleSessions;
};

} // namespace ombrix_server_impl
