#pragma once

#include "prime/FlatSet.h"

#include <QHash>
#include <QPair>
#include <QSet>

namespace client_server_protocol {
class NetworkMessage;
class ScreenVideoFrameEvent;
} // namespace client_server_protocol

namespace ombrix_server_impl {

class ClientConnection;
class ServerCore;

// Screen sharing in rooms: who shares in which room (from the first frame until the end
// is announced or the sharer's last session ends), the frames passed on to the members'
// other sessions, key-frame requests to the sharer, and each sharer's remote-control
// grants per room, which decide whose input reaches the sharer.
class ScreenSharingRelay
{
public:
    explicit ScreenSharingRelay(ServerCore *core);

    // Output a receiver may have waiting before screen frames pass it by.
    static constexpr qint64 FrameBacklogCapBytes = 2 * 1024 * 1024;

    bool isSharing(qint64 roomId, qint64 userId) const { return m_sharing.contains({roomId, userId}); }
    // The frame, as an event under the sender's user id, to every logged-in session of
    // the room's members but the sending one; returns the sessions reached.
    int relayFrame(ClientConnection &sender, qint64 roomId, const QByteArray &frameData);
    // The key-frame request to the publisher's sessions while it shares in the room.
    int requestKeyFrame(qint64 roomId, qint64 publisherUserId);
    // The sharer stops: the members hear of it and its grants in the room go.
    void finish(qint64 roomId, qint64 sharerUserId);
    // Stores the grants (members only, the sharer left out) and tells the members.
    FlatSet<qint64> setGrants(qint64 roomId, qint64 sharerUserId, const FlatSet<qint64> &userIds);
    bool isGranted(qint64 roomId, qint64 sharerUserId, qint64 userId) const;
    // The input event, unchanged, to the slave's sessions; returns the sessions reached.
    int relayInput(const client_server_protocol::NetworkMessage &event, qint64 slaveUserId);

    // With the user's last session its sharing ends in every room.
    void onSessionEnded(ClientConnection *connection, bool isUsersLastSession);
    void clear();

private:
    using RoomAndUser = QPair<qint64, qint64>;

    ServerCore *m_core;
    QSet<RoomAndUser> m_sharing;
    QHash<RoomAndUser, FlatSet<qint64>> m_grants;
};

} // namespace ombrix_server_impl
