/*
 * Keeps in memory which rooms each user sends audio and camera to and receives them from, and
 * forwards media by matching those sets. setSummary stores a user's choice and announces changes;
 * receiversOf and cameraReceiversOf pair a sender's rooms with those of the other members. Audio
 * goes out as datagrams through send, video as one shared encoded frame through sendVideo, while
 * camera snapshots bypass the summaries. onSessionEnded has to be called for each ending
 * connection, since the ssrc map is keyed by its pointer.
 */
#include "impl/IntercomRelay.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "video/VideoFrameEvent.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <QRandomGenerator>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

// Numbering starts at a random value from 1 to 2^30 - 1, since the upper bound is excluded.
IntercomRelay::IntercomRelay(ServerCore *core)
    : m_core(core)
    , m_nextSsrc(qint32(QRandomGenerator::global()->bounded(1, 1 << 30)))
{
}

FlatSet<long long> IntercomRelay::memberRoomsOnly(qint64 userId, const FlatSet<long long> &roomIds)
{
    QList<long long> kept;
    for (const long long roomId : roomIds) {
        if (m_core->isRoomMember(userId, roomId))
            kept.append(roomId);
    }
    return FlatSet<long long>(kept);
}

UserIntercomSummary IntercomRelay::setSummary(qint64 userId, const FlatSet<long long> &receiveAudio,
                                              const FlatSet<long long> &streamAudio,
                                              const FlatSet<long long> &receiveCamera,
                                              const FlatSet<long long> &streamCamera)
{
    // Rooms the user is not in are dropped, so the summary returned can hold less than was asked
    // for.
    const UserIntercomSummary summary(userId, memberRoomsOnly(userId, receiveAudio),
                                      memberRoomsOnly(userId, streamAudio), memberRoomsOnly(userId, receiveCamera),
                                      memberRoomsOnly(userId, streamCamera));
    const auto it = m_summaries.constFind(userId);
    // A first summary counts as changed even when its sets are empty. The comparison comes before
    // the insert, which would invalidate the iterator.
    const bool changed = it == m_summaries.cend() || *it != summary;
    m_summaries.insert(userId, summary);
    if (changed)
        announce(summary);
    return summary;
}

void IntercomRelay::announce(const UserIntercomSummary &summary)
{
    FlatSet<qint64> receivers = m_core->database().userIdsSharingRoomsWith(summary.userId());
    // The user is included so that their other sessions learn of the change.
    receivers.insert(summary.userId());
    m_core->sendToUsers(receivers, csp::UserIntercomSummaryChangedEvent(summary));
}

QList<UserIntercomSummary> IntercomRelay::summariesFor(qint64 viewerUserId)
{
    FlatSet<qint64> visible = m_core->database().userIdsSharingRoomsWith(viewerUserId);
    visible.insert(viewerUserId);
    QList<UserIntercomSummary> summaries;
    for (const qint64 userId : visible) {
        // Users without a stored summary are left out rather than reported as empty.
        const auto it = m_summaries.constFind(userId);
        if (it != m_summaries.cend())
            summaries.append(*it);
    }
    return summaries;
}

qint32 IntercomRelay::ssrcOf(ClientConnection *connection)
{
    auto it = m_ssrcs.find(connection);
    if (it == m_ssrcs.end()) {
        it = m_ssrcs.insert(connection, m_nextSsrc);
        // Wraps from the largest qint32 to 1, so a number is never zero or negative.
        m_nextSsrc = m_nextSsrc == std::numeric_limits<qint32>::max() ? 1 : m_nextSsrc + 1;
    }
    return *it;
}

QList<ClientConnection *> IntercomRelay::receiversOf(ClientConnection &sender)
{
    QList<ClientConnection *> receivers;
    const qint64 senderId = sender.userId();
    // Added before the summary lookup, so the echo works even for a user without a summary.
    if (sender.diagnosticSettings().isVoiceEchoEnabled())
        receivers.append(&sender);
    const auto summary = m_summaries.constFind(senderId);
    if (summary == m_summaries.cend())
        return receivers;
    for (const long long roomId : summary->roomIdsToStreamAudioTo()) {
        // Memberships may have changed since the summary was stored.
        if (!m_core->isRoomMember(senderId, roomId))
            continue;
        for (const qint64 userId : m_core->roomMembers(roomId)) {
            if (userId == senderId)
                continue;
            // Both sides have to agree on the same room: a sender streaming to rooms 5 and 7
            // reaches a listener who receives from 7 only. A listener matching in both rooms is
            // still added once per session, thanks to the contains check.
            const auto listener = m_summaries.constFind(userId);
            if (listener == m_summaries.cend() || !listener->roomIdsToReceiveAudioFrom().contains(roomId))
                continue;
            for (ClientConnection *session : m_core->sessionsOf(userId)) {
                if (session->isLoggedIn() && !receivers.contains(session))
                    receivers.append(session);
            }
        }
    }
    return receivers;
}

// Follows receiversOf step by step, but with the camera sets and the video echo setting.
QList<ClientConnection *> IntercomRelay::cameraReceiversOf(ClientConnection &sender)
{
    QList<ClientConnection *> receivers;
    const qint64 senderId = sender.userId();
    if (sender.diagnosticSettings().isVideoEchoEnabled())
        receivers.append(&sender);
    const auto summary = m_summaries.constFind(senderId);
    if (summary == m_summaries.cend())
        return receivers;
    for (const long long roomId : summary->roomIdsToStreamCameraTo()) {
        if (!m_core->isRoomMember(senderId, roomId))
            continue;
        for (const qint64 userId : m_core->roomMembers(roomId)) {
            if (userId == senderId)
                continue;
            const auto watcher = m_summaries.constFind(userId);
            if (watcher == m_summaries.cend() || !watcher->roomIdsToReceiveCameraFrom().contains(roomId))
                continue;
            for (ClientConnection *session : m_core->sessionsOf(userId)) {
                if (session->isLoggedIn() && !receivers.contains(session))
                    receivers.append(session);
            }
        }
    }
    return receivers;
}

int IntercomRelay::sendVideo(ClientConnection &sender, const csp::NetworkMessage &event)
{
    SharedFrame frame;
    int sent = 0;
    for (ClientConnection *receiver : cameraReceiversOf(sender)) {
        // A receiver with too much unsent output misses this frame, so that video does not keep
        // growing its queue; the others still get it.
        if (receiver->pendingOutputBytes() > VideoBacklogCapBytes)
            continue;
        // Encoded at the first receiver that can take it and then shared, so a frame nobody takes
        // costs no encoding.
        if (!frame)
            frame = m_core->encode(event);
        if (!frame)
            return sent;
        receiver->sendFrame(frame);
        ++sent;
    }
    return sent;
}

int IntercomRelay::relay(ClientConnection &sender, const csp::TransmitVideoFrameRequest &request)
{
    return sendVideo(sender, csp::VideoFrameEvent(sender.userId(), request.videoFrame()));
}

int IntercomRelay::relay(ClientConnection &sender, const csp::TransmitSvcVideoFrameRequest &request)
{
    const qint64 eventId = m_nextSvcVideoFrameEventId++;
    return sendVideo(sender, csp::SvcVideoFrameEvent(eventId, sender.userId(), request.svcVideoFrame()));
}

// Goes to the users sharing a room with the sender, whatever their summaries say. The message is
// rebuilt with the connection's own user id, so an id in the incoming broadcast has no effect.
int IntercomRelay::relay(ClientConnection &sender, const csp::CameraSnapshotBroadcast &broadcast)
{
    FlatSet<qint64> receivers = m_core->database().userIdsSharingRoomsWith(sender.userId());
    receivers.remove(sender.userId());
    return m_core->sendToUsers(receivers,
                               csp::CameraSnapshotBroadcast(sender.userId(), broadcast.cameraSnapshotImageData()));
}

int IntercomRelay::send(ClientConnection &sender, const csp::NetworkMessage &event)
{
    const QList<ClientConnection *> receivers = receiversOf(sender);
    for (ClientConnection *receiver : receivers)
        m_core->sendDatagram(*receiver, event);
    return int(receivers.size());
}

int IntercomRelay::relay(ClientConnection &sender, const csp::TransmitOpusFrameCommand &command)
{
    // The ssrc belongs to the connection, so two sessions of one user can be told apart.
    return send(sender, csp::OpusFrameEvent(sender.userId(), ssrcOf(&sender), command.audioFrame()));
}

int IntercomRelay::relay(ClientConnection &sender, const csp::TransmitAudioFrameCommand &command)
{
    return send(sender, csp::AudioFrameEvent(sender.userId(), ssrcOf(&sender), command.audioFrame()));
}

void IntercomRelay::onSessionEnded(ClientConnection *connection, bool isUsersLastSession)
{
    // Removed for every ending session: a later connection could be allocated at the same address
    // and would inherit the number.
    m_ssrcs.remove(connection);
    if (!isUsersLastSession)
        return;
    const qint64 userId = connection->userId();
    const auto it = m_summaries.constFind(userId);
    if (it == m_summaries.cend())
        return;
    // Read before the remove, which invalidates the iterator. A summary that was already empty
    // needs no announcement, as its sets do not change for others.
    const bool wasEmpty = it->roomIdsToReceiveAudioFrom().isEmpty() && it->roomIdsToStreamAudioTo().isEmpty()
        && it->roomIdsToReceiveCameraFrom().isEmpty() && it->roomIdsToStreamCameraTo().isEmpty();
    m_summaries.remove(userId);
    if (!wasEmpty)
        announce(UserIntercomSummary(userId, {}, {}, {}, {}));
}

// m_nextSsrc goes on counting, so numbers handed out before are not reused at once.
void IntercomRelay::clear()
{
    m_summaries.clear();
    m_ssrcs.clear();
}

} // namespace ombrix_server_impl
