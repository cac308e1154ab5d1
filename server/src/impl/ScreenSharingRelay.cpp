/*
 * Passes screen frames, key-frame requests and remote-control input between users, and remembers
 * per room and sharer who is sharing and whom the sharer has granted control. The first frame
 * marks its sender as sharing; finish removes both entries, and the end of a user's last session
 * runs it for each room shared in. Members and sessions are looked up through ServerCore.
 */
#include "impl/ScreenSharingRelay.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

ScreenSharingRelay::ScreenSharingRelay(ServerCore *core) : m_core(core) {}

int ScreenSharingRelay::relayFrame(ClientConnection &sender, qint64 roomId, const QByteArray &frameData)
{
    // Done with every frame, since no separate start exists; a set keeps one entry. A frame that
    // comes after finish therefore starts the sharing again.
    m_sharing.insert({roomId, sender.userId()});
    SharedFrame frame;
    int sent = 0;
    for (const qint64 userId : m_core->roomMembers(roomId)) {
        for (ClientConnection *receiver : m_core->sessionsOf(userId)) {
            if (receiver == &sender || !receiver->isLoggedIn())
                continue;
            // A backed-up receiver loses frames; the others go on.
            if (receiver->pendingOutputBytes() > FrameBacklogCapBytes)
                continue;
            // Encoded once, for the first receiver able to take it, and then shared by the rest.
            if (!frame)
                frame = m_core->encode(csp::ScreenVideoFrameEvent(roomId, sender.userId(), frameData));
            if (!frame)
                return sent;
            receiver->sendFrame(frame);
            ++sent;
        }
    }
    return sent;
}

int ScreenSharingRelay::requestKeyFrame(qint64 roomId, qint64 publisherUserId)
{
    if (!isSharing(roomId, publisherUserId))
        return 0;
    return m_core->sendToUsers({publisherUserId}, csp::KeyFrameForScreenSharingRequiredEvent(roomId));
}

void ScreenSharingRelay::finish(qint64 roomId, qint64 sharerUserId)
{
    // The state goes before the members are told. The -1 leaves nobody out, so the sharer's own
    // sessions hear of the end too.
    m_sharing.remove({roomId, sharerUserId});
    m_grants.remove({roomId, sharerUserId});
    m_core->sendToRoomMembers(roomId, csp::ScreenSharingFinishedEvent(roomId, sharerUserId), -1);
}

FlatSet<qint64> ScreenSharingRelay::setGrants(qint64 roomId, qint64 sharerUserId, const FlatSet<qint64> &userIds)
{
    QList<qint64> kept;
    for (const qint64 userId : userIds) {
        if (userId != sharerUserId && m_core->isRoomMember(userId, roomId))
            kept.append(userId);
    }
    const FlatSet<qint64> grants(kept);
    // No grants are stored as no entry, which isGranted reads as an empty set.
    if (grants.isEmpty())
        m_grants.remove({roomId, sharerUserId});
    else
        m_grants.insert({roomId, sharerUserId}, grants);
    m_core->sendToRoomMembers(roomId, csp::RemoteControlEnabledEvent(sharerUserId, roomId, grants), -1);
    return grants;
}

bool ScreenSharingRelay::isGranted(qint64 roomId, qint64 sharerUserId, qint64 userId) const
{
    return m_grants.value({roomId, sharerUserId}).contains(userId);
}

// Does not consult the grants itself; a caller that depends on them asks isGranted first.
int ScreenSharingRelay::relayInput(const csp::NetworkMessage &event, qint64 slaveUserId)
{
    return m_core->sendToUsers({slaveUserId}, event);
}

void ScreenSharingRelay::onSessionEnded(ClientConnection *connection, bool isUsersLastSession)
{
    if (!isUsersLastSession)
        return;
    const qint64 userId = connection->userId();
    QList<qint64> rooms;
    // The rooms are collected first because finish removes entries from m_sharing, which must not
    // happen during this walk.
    for (const RoomAndUser &sharing : std::as_const(m_sharing)) {
        if (sharing.second == userId)
            rooms.append(sharing.first);
    }
    for (const qint64 roomId : rooms)
        finish(roomId, userId);
    // Grants can exist in rooms where the user never sent a frame, and finish has not reached
    // those.
    for (auto it = m_grants.begin(); it != m_grants.end();) {
        if (it.key().second == userId)
            it = m_grants.erase(it);
        else
            ++it;
    }
}

void ScreenSharingRelay::clear()
{
    m_sharing.clear();
    m_grants.clear();
}

} // namespace ombrix_server_impl
