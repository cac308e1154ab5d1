#pragma once

#include "Attachment.h"
#include "CaCertificateLoader.h"
#include "EntityIdToLastModifiedMap.h"
#include "Room.h"
#include "TextMessage.h"
#include "User.h"
#include "UserToRoomRelationSet.h"
#include "UsersToRoomsChart.h"

#include "testkit/TestCertificates.h"
#include "testkit/TlsPeer.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <functional>

namespace controller_test {

// A TLS peer that answers the synchronisation requests of one logged-in user from data
// in memory, computing its checksums with the shared entity code as a server does.
class ScriptedSyncServer
{
public:
    static constexpr qint64 MyUserId = 7;
    // Encoded bytes of messages per bundle, as the real server fills its bundles.
    static constexpr qsizetype BundleByteBudget = 2 * 1024 * 1024;

    ScriptedSyncServer();

    bool isListening() const { return m_isListening; }
    HostPort hostPort() const { return m_peer->hostPort(QStringLiteral("localhost")); }
    testkit::TlsPeer &peer() { return *m_peer; }

    void addUser(const User &user) { m_users.insert(user.userId(), user); }
    void addRoom(const Room &room, const UserToRoomRelationSet &relations);
    // Messages change only through these two, which keep the per-room index.
    void putTextMessage(const TextMessage &message);
    void removeTextMessage(qint64 textMessageId);

    // How many messages of each type the client sent.
    int receivedCount(client_server_protocol::NetworkMessageType::Value type) const;
    void clearReceived() { m_receivedBefore = m_peer->receivedTypes().size(); }
    // Whether the request arrived and got no answer: one the server was told to lose, or
    // one it has no answer for and leaves to the test. A test that answers one itself
    // says so with answeredByTheTest().
    bool isLeftUnanswered(int requestId) const { return m_requestsLeftUnanswered.contains(requestId); }
    void answeredByTheTest(int requestId) { m_requestsLeftUnanswered.remove(requestId); }

    // When set, text messages asked for by id are not sent back.
    bool m_withholdTextMessages = false;
    // When set, the room checksums differ from the pages' (a server whose sums disagree).
    bool m_garbleRoomChecksums = false;
    // A user the chart names but that is never sent when asked for by id; 0: none.
    qint64 m_withheldUserId = 0;
    // The sizes of the bundles sent, in order.
    QList<int> m_bundleSizes;
    // Attachments by id, each sent with the bundle that carries its message.
    QMap<qint64, Attachment> m_bundleAttachments;
    // Requests of a type that get no answer, or an answer of another type, counted down
    // per request received.
    QHash<int, int> m_unanswered;
    QHash<int, int> m_answeredWithAnotherType;

    // The one attachment the client uploads: what the server holds of it.
    Attachment m_attachment;
    QByteArray m_uploadedData;
    QByteArray m_thumbnail;
    // Drops the connection instead of answering this chunk (1-based); 0: never.
    int m_cutAtChunk = 0;
    // Refuses this many chunks from the chunk numbered m_refuseFromChunk (1-based) on.
    int m_refuseFromChunk = 0;
    int m_refusedChunks = 0;
    // Chunks from this one on (1-based) are not answered while set; 0: all are.
    int m_silentFromChunk = 0;
    int m_chunkCount = 0;
    int m_wrongOffsetCount = 0;

    // The one attachment the client downloads, and its bytes; a chunk asked for beyond them
    // comes back empty, one of another attachment with an error.
    qint64 m_downloadAttachmentId = 0;
    QByteArray m_downloadData;

    UsersToRoomsChart chart() const;
    EntityIdToLastModifiedMap textMessageMap(qint64 roomId) const { return m_textMessageMaps.value(roomId); }
    // The bundle answering these minimum ids: room by room in ascending order, each room's
    // messages from its minimum id up, until the next message would pass the byte budget;
    // at least one message when any is newer.
    QList<TextMessage> bundle(const QMap<qint64, qint64> &roomIdToMinTextMessageId) const;

    QMap<qint64, User> m_users;
    QMap<qint64, Room> m_rooms;
    UserToRoomRelationSet m_relations;
    QMap<qint64, TextMessage> m_textMessages;

private:
    void answer(testkit::TlsPeerConnection *connection, const client_server_protocol::NetworkMessage &message);
    void answerUpload(testkit::TlsPeerConnection *connection, const client_server_protocol::NetworkMessage &message);
    void setAttachmentState(testkit::TlsPeerConnection *connection, AttachmentState state);

    QMap<qint64, EntityIdToLastModifiedMap> m_textMessageMaps;
    std::unique_ptr<testkit::TlsPeer> m_peer;
    bool m_isListening = false;
    qsizetype m_receivedBefore = 0;
    QSet<int> m_requestsLeftUnanswered;
};

} // namespace controller_test
