#pragma once

#include "UserIntercomSummary.h"

#include <QHash>
#include <QList>

namespace client_server_protocol {
class CameraSnapshotBroadcast;
class NetworkMessage;
class TransmitAudioFrameCommand;
class TransmitOpusFrameCommand;
class TransmitSvcVideoFrameRequest;
class TransmitVideoFrameRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

class ClientConnection;
class ServerCore;

// The room intercom: each user's summary (the rooms it hears, talks to, watches and
// streams its camera to, only rooms it is a member of) while the user has a session,
// and the relay of voice frames from a talking session to the sessions of the users who
// listen in a room the sender talks to. A sending session keeps one SSRC. Camera video
// goes, over the TLS connections, from a session to the sessions of the users who watch
// a room the sender streams its camera to; a receiver whose output is backed up loses
// frames instead of holding the others up.
class IntercomRelay
{
public:
    explicit IntercomRelay(ServerCore *core);

    // Stores the user's summary, its rooms cut down to those the user is in, and tells
    // everybody who shares a room with the user when it changed. Returns what is stored.
    UserIntercomSummary setSummary(qint64 userId, const FlatSet<long long> &receiveAudio,
                                   const FlatSet<long long> &streamAudio, const FlatSet<long long> &receiveCamera,
                                   const FlatSet<long long> &streamCamera);
    // The summaries of the users who share a room with the viewer (the viewer's own too).
    QList<UserIntercomSummary> summariesFor(qint64 viewerUserId);
    bool hasSummary(qint64 userId) const { return m_summaries.contains(userId); }

    // Relays the frame as OpusFrameEvent / AudioFrameEvent; returns the sessions reached.
    int relay(ClientConnection &sender, const client_server_protocol::TransmitOpusFrameCommand &command);
    int relay(ClientConnection &sender, const client_server_protocol::TransmitAudioFrameCommand &command);

    // Output a receiver may have waiting before camera frames pass it by.
    static constexpr qint64 VideoBacklogCapBytes = 512 * 1024;

    // Relays the frame as VideoFrameEvent / SvcVideoFrameEvent (with a new event id) under
    // the sender's own user id; returns the sessions reached.
    int relay(ClientConnection &sender, const client_server_protocol::TransmitVideoFrameRequest &request);
    int relay(ClientConnection &sender, const client_server_protocol::TransmitSvcVideoFrameRequest &request);
    // Passes the snapshot, under the sender's user id, to the users who share a room with
    // the sender.
    int relay(ClientConnection &sender, const client_server_protocol::CameraSnapshotBroadcast &broadcast);

    // A session ends: its SSRC goes, and with the user's last session the summary, which
    // the others hear of as an empty one.
    void onSessionEnded(ClientConnection *connection, bool isUsersLastSession);
    void clear();

private:
    qint32 ssrcOf(ClientConnection *connection);
    QList<ClientConnection *> receiversOf(ClientConnection &sender);
    QList<ClientConnection *> cameraReceiversOf(ClientConnection &sender);
    int send(ClientConnection &sender, const client_server_protocol::NetworkMessage &event);
    int sendVideo(ClientConnection &sender, const client_server_protocol::NetworkMessage &event);
    void announce(const UserIntercomSummary &summary);
    FlatSet<long long> memberRoomsOnly(qint64 userId, const FlatSet<long long> &roomIds);

    ServerCore *m_core;
    QHash<qint64, UserIntercomSummary> m_summaries;
    QHash<ClientConnection *, qint32> m_ssrcs;
    qint32 m_nextSsrc;
    qint64 m_nextSvcVideoFrameEventId = 1;
};

} // namespace ombrix_server_impl
