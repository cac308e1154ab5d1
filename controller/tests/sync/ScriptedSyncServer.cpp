/*
 * Plays the server side of a sync, an upload and a download from data held in memory. The
 * constructor hooks a handler into a TLS peer; answer() replies to sync requests from the stored
 * users, rooms and messages and passes the rest on to answerUpload(), which takes one attachment
 * through its upload states and serves download chunks. Counters and flags are read before or
 * during the reply, so that a test can make the server stay silent, reply wrongly, refuse chunks
 * or cut the connection.
 */
#include "ScriptedSyncServer.h"

#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsResponse.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/RoomPicturesChecksumResponse.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageBundleResponse.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserPicturesChecksumResponse.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"

#include "serializers/TextMessageSerializer.h"

#include <QCryptographicHash>

namespace controller_test {

using namespace client_server_protocol;

// The test CA has to be written to the user's certificate folder and loaded before a client
// connects, or its TLS handshake would not accept the peer's certificate. If the certificates
// cannot be made or written, the constructor returns early and m_peer stays null, so callers must
// check that the server is listening before they use it.
ScriptedSyncServer::ScriptedSyncServer()
{
    const testkit::TestCertificates &certificates = testkit::TestCertificates::instance();
    if (!certificates.isValid() || !certificates.writeCaCertificate(CaCertificateLoader::userCaCertificatesFolder()))
        return;
    CaCertificateLoader::loadExtraCaCertificates();
    m_peer = std::make_unique<testkit::TlsPeer>(certificates.localhost());
    m_peer->script().userId = MyUserId;
    m_peer->setMessageHandler([this](testkit::TlsPeerConnection *connection, const NetworkMessage &message) {
        // Comparing the sent count before and after answer() finds requests that got no message at
        // all. An event counts as a message too: an UpdateAttachmentStateRequest is followed just
        // by an AttachmentChangedEvent and is not listed as unanswered.
        const qsizetype sentBefore = connection->sentMessageCount();
        answer(connection, message);
        if (message.isRequest() && connection->sentMessageCount() == sentBefore)
            m_requestsLeftUnanswered.insert(static_cast<const Request &>(message).requestId());
    });
    m_isListening = m_peer->listen();
}

// A room with the same id is replaced, while relations are only added: calling this again with
// fewer members does not remove the earlier ones.
void ScriptedSyncServer::addRoom(const Room &room, const UserToRoomRelationSet &relations)
{
    m_rooms.insert(room.roomId(), room);
    for (const UserToRoomRelation &relation : relations.list())
        m_relations.insert(relation);
}

// Counts from position m_receivedBefore on, so earlier traffic can be left out. With 10 messages
// received and a mark of 4, the last 6 are searched.
int ScriptedSyncServer::receivedCount(NetworkMessageType::Value type) const
{
    const QList<short> types = m_peer->receivedTypes().mid(m_receivedBefore);
    return int(types.count(short(type)));
}

// Builds what MyUserId may see: the rooms this user belongs to and, for these, all members with
// their relations. If users 7 and 8 share room 1 and 8 is alone in room 2, the chart for 7 holds
// room 1 and both users but not room 2.
UsersToRoomsChart ScriptedSyncServer::chart() const
{
    EntityIdToLastModifiedMap rooms;
    EntityIdToLastModifiedMap users;
    QList<UserToRoomRelation> relations;
    for (const UserToRoomRelation &mine : m_relations.list()) {
        if (mine.userId() != MyUserId)
            continue;
        rooms.insert(mine.roomId(), m_rooms.value(mine.roomId()).lastModifiedUtcMillis());
        const UserToRoomRelationSet roomRelations = m_relations.selectByRoomId(mine.roomId());
        for (const UserToRoomRelation &relation : roomRelations.list()) {
            relations.append(relation);
            // A user who is in several rooms is inserted again with the same value. A relation to
            // a user who was never added yields the time of a default User.
            users.insert(relation.userId(), m_users.value(relation.userId()).lastModifiedUtcMillis());
        }
    }
    return UsersToRoomsChart(MyUserId, users, rooms, UserToRoomRelationSet(relations));
}

// Keeps two containers in step: the messages by id and, for each room, the ids with their
// modification times. bundle() looks up each id of a room map without checking the result, so an
// id must never be in just one of them.
void ScriptedSyncServer::putTextMessage(const TextMessage &message)
{
    // The old copy goes first because the new one may belong to another room; otherwise the id
    // would stay behind in the old room's map.
    removeTextMessage(message.textMessageId());
    m_textMessages.insert(message.textMessageId(), message);
    m_textMessageMaps[message.roomId()].insert(message.textMessageId(), message.lastModifiedUtcMillis());
}

void ScriptedSyncServer::removeTextMessage(qint64 textMessageId)
{
    const auto it = m_textMessages.constFind(textMessageId);
    if (it == m_textMessages.cend())
        return;
    // The room map is updated first, since the room id is read from the entry that the next line
    // erases. An unknown id changes nothing.
    m_textMessageMaps[it->roomId()].remove(textMessageId);
    m_textMessages.erase(it);
}

// Collects messages room by room in ascending room id, and by ascending message id within a room,
// starting at the requested minimum id inclusive. The byte budget covers the whole bundle, not one
// room, and a client gets the rest by asking again with higher minimum ids.
QList<TextMessage> ScriptedSyncServer::bundle(const QMap<qint64, qint64> &roomIdToMinTextMessageId) const
{
    QList<TextMessage> bundle;
    qsizetype bytes = 0;
    for (auto room = roomIdToMinTextMessageId.cbegin(); room != roomIdToMinTextMessageId.cend(); ++room) {
        const EntityIdToLastModifiedMap map = m_textMessageMaps.value(room.key());
        for (auto it = map.lowerBound(room.value()); it != map.cend(); ++it) {
            const TextMessage &message = *m_textMessages.constFind(it.key());
            // The set is sent as a list of byte arrays: a type byte and a length each.
            const qsizetype size = TextMessageSerializer::toByteArray(message).size() + 5;
            // The first message goes in whatever its size, as a message larger than the budget
            // would otherwise never be delivered. Collecting stops at the first one that does not
            // fit: with a budget of 100 and sizes 60, 50 and 10, just the first is returned and
            // the third is not tried.
            if (!bundle.isEmpty() && bytes + size > BundleByteBudget)
                return bundle;
            bundle.append(message);
            bytes += size;
        }
    }
    return bundle;
}

// Applies the scripted faults first and then answers by type. A fault counter is used up one
// message at a time, so a count of 2 affects the next two messages of that type and the third is
// answered normally. When both counters are set for a type, silence is used up first.
void ScriptedSyncServer::answer(testkit::TlsPeerConnection *connection, const NetworkMessage &message)
{
    const int type = int(message.type().value());
    if (m_unanswered.value(type) > 0) {
        --m_unanswered[type];
        return;
    }
    if (m_answeredWithAnotherType.value(type) > 0 && message.isRequest()) {
        --m_answeredWithAnotherType[type];
        // A response the request does not expect, under its request id.
        connection->sendMessage(
            AttachmentsResponse(static_cast<const Request &>(message).requestId(), AttachmentSet()));
        return;
    }
    // The SHA-1 of no input serves as the checksum of an empty picture collection, so a client
    // that stores no pictures finds itself in step.
    const QByteArray noPictures = QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1);
    switch (message.type()) {
    case NetworkMessageType::UsersToRoomsChartRequest: {
        const auto &request = static_cast<const UsersToRoomsChartRequest &>(message);
        const UsersToRoomsChart chart = this->chart();
        // An empty chart tells the client that the checksum it sent matches and that it can keep
        // its own chart.
        connection->sendMessage(UsersToRoomsChartResponse(
            request.requestId(), request.slaveChartChecksum() == chart.checksum() ? UsersToRoomsChart() : chart));
        break;
    }
    case NetworkMessageType::UsersByUserIdsRequest: {
        const auto &request = static_cast<const UsersByUserIdsRequest &>(message);
        QList<User> users;
        for (qint64 id : request.userIds()) {
            // Unknown ids and the withheld user are left out without an error, so the client
            // receives fewer users than it asked for.
            if (m_users.contains(id) && id != m_withheldUserId)
                users.append(m_users.value(id));
        }
        connection->sendMessage(UsersByUserIdsResponse(request.requestId(), UserSet(users)));
        break;
    }
    case NetworkMessageType::RoomsByRoomIdsRequest: {
        const auto &request = static_cast<const RoomsByRoomIdsRequest &>(message);
        QList<Room> rooms;
        QList<UserToRoomRelation> relations;
        // Unlike with users, an unknown id is not skipped here: it yields a default Room. Each
        // room is sent with its current relations.
        for (qint64 id : request.roomIds()) {
            rooms.append(m_rooms.value(id));
            relations.append(m_relations.selectByRoomId(id).list());
        }
        connection->sendMessage(
            RoomsByRoomIdsResponse(request.requestId(), RoomSet(rooms), UserToRoomRelationSet(relations)));
        break;
    }
    case NetworkMessageType::TextMessageBundleRequest: {
        const auto &request = static_cast<const TextMessageBundleRequest &>(message);
        const QList<TextMessage> bundle = this->bundle(request.roomIdToMinTextMessageIdMap());
        // Records the size of each bundle, empty ones included, so tests can check how the
        // messages were split.
        m_bundleSizes.append(int(bundle.size()));
        const TextMessageSet messages(bundle);
        QList<Attachment> attachments;
        for (const Attachment &attachment : std::as_const(m_bundleAttachments)) {
            // An attachment travels with its message: one whose message fell outside this bundle
            // waits for the bundle that carries it.
            if (messages.containsPrimaryKey(attachment.textMessageId()))
                attachments.append(attachment);
        }
        connection->sendMessage(TextMessageBundleResponse(request.requestId(), messages, AttachmentSet(attachments)));
        break;
    }
    case NetworkMessageType::TextMessageSummaryChecksumsRequest: {
        const auto &request = static_cast<const TextMessageSummaryChecksumsRequest &>(message);
        QMap<qint64, QByteArray> checksums;
        // One checksum for each room in the chart, worked out over the same page size the client
        // uses, since other page borders would give another checksum for equal messages. With the
        // garble flag an extra byte is added, so no room can match.
        for (qint64 roomId : chart().roomIdToLastModifiedPairs().keys())
            checksums.insert(roomId, textMessageMap(roomId).paginate(request.textMessagesPerPage()).calculateChecksum()
                                         + (m_garbleRoomChecksums ? QByteArray("x") : QByteArray()));
        connection->sendMessage(TextMessageSummaryChecksumsResponse(request.requestId(), checksums));
        break;
    }
    case NetworkMessageType::TextMessagePagesRequest: {
        const auto &request = static_cast<const TextMessagePagesRequest &>(message);
        // The second step after a checksum mismatch: the pages let the client find which id ranges
        // of the room differ.
        connection->sendMessage(
            TextMessagePagesResponse(request.requestId(), request.roomId(),
                                     textMessageMap(request.roomId()).paginate(request.textMessagesPerPage())));
        break;
    }
    case NetworkMessageType::TextMessageIdToLastModifiedRequest: {
        const auto &request = static_cast<const TextMessageIdToLastModifiedRequest &>(message);
        // The third step: the ids and times within one range, from which the client can tell which
        // messages to fetch. The room and range are repeated from the request.
        connection->sendMessage(TextMessageIdToLastModifiedResponse(
            request.requestId(), request.roomId(), request.textMessageIdRange(),
            textMessageMap(request.roomId()).submap(request.textMessageIdRange())));
        break;
    }
    case NetworkMessageType::TextMessagesRequest: {
        const auto &request = static_cast<const TextMessagesRequest &>(message);
        QList<TextMessage> messages;
        for (qint64 id : request.textMessageIds()) {
            // With the withhold flag the response is still sent but its set is empty; ids that do
            // not exist are left out in the same way.
            if (!m_withholdTextMessages && m_textMessages.contains(id))
                messages.append(m_textMessages.value(id));
        }
        connection->sendMessage(TextMessagesResponse(request.requestId(), TextMessageSet(messages)));
        break;
    }
    case NetworkMessageType::AttachmentSummaryChecksumsRequest:
        // The map names no room, so this server offers no attachment checksums to compare.
        connection->sendMessage(AttachmentSummaryChecksumsResponse(
            static_cast<const Request &>(message).requestId(), QMap<qint64, QByteArray>()));
        break;
    case NetworkMessageType::UserPicturesChecksumRequest:
        connection->sendMessage(UserPicturesChecksumResponse(static_cast<const Request &>(message).requestId(),
                                                             noPictures, noPictures));
        break;
    case NetworkMessageType::RoomPicturesChecksumRequest:
        connection->sendMessage(
            RoomPicturesChecksumResponse(static_cast<const Request &>(message).requestId(), noPictures));
        break;
    case NetworkMessageType::UserPictureRequest: {
        const auto &request = static_cast<const UserPictureRequest &>(message);
        // This server holds no pictures, so a request for one is always answered with "not found"
        // and an empty picture.
        connection->sendMessage(UserPictureResponse(request.requestId(), UserPictureResponse::StatusNotFound,
                                                    request.userId(), UserPicture()));
        break;
    }
    case NetworkMessageType::RoomPictureRequest: {
        const auto &request = static_cast<const RoomPictureRequest &>(message);
        connection->sendMessage(RoomPictureResponse(request.requestId(), RoomPictureResponse::StatusNotFound,
                                                    request.roomId(), RoomPicture()));
        break;
    }
    default:
        answerUpload(connection, message);
        break;
    }
}

// Moves the single attachment to a new state and announces it as an event, not as a response. The
// modification time grows by 1 with each step, for example from 9000 to 9001, so the client can
// tell that the new version is newer.
void ScriptedSyncServer::setAttachmentState(testkit::TlsPeerConnection *connection, AttachmentState state)
{
    const Attachment &a = m_attachment;
    // The reference a points at the object being replaced. That works because the new attachment
    // is built completely before it is assigned.
    m_attachment = Attachment(a.attachmentId(), a.textMessageId(), a.roomId(), state, a.fileName(), a.fileSize(),
                              a.fileChecksum(), a.properties(), a.createdUtcMillis(), a.lastModifiedUtcMillis() + 1);
    connection->sendMessage(AttachmentChangedEvent(m_attachment));
}

// Handles one upload at a time: creation stores the attachment, the checksum opens the upload,
// chunks fill m_uploadedData, and the last byte triggers the verification. Downloads use their own
// id and data and do not touch this state.
void ScriptedSyncServer::answerUpload(testkit::TlsPeerConnection *connection, const NetworkMessage &message)
{
    switch (message.type()) {
    case NetworkMessageType::CreateAttachmentRequest: {
        const auto &request = static_cast<const CreateAttachmentRequest &>(message);
        // A later creation takes over the same slot and id 5001. The checksum stays empty until
        // the client sends it.
        m_attachment = Attachment(5001, request.textMessageId(), request.roomId(), AttachmentState::Initial,
                                  request.fileName(), request.fileSize(), QByteArray(), AttachmentProperties(), 9000,
                                  9000);
        connection->sendMessage(CreateAttachmentResponse(request.requestId(), m_attachment));
        break;
    }
    case NetworkMessageType::UpdateAttachmentStateRequest:
        // The state the client asks for is taken as it is, without a check that it may follow the
        // current one.
        setAttachmentState(connection, static_cast<const UpdateAttachmentStateRequest &>(message).attachmentState());
        break;
    case NetworkMessageType::SetAttachmentFileChecksumRequest: {
        const Attachment &a = m_attachment;
        // The modification time is left as it was, because setAttachmentState() raises it right
        // after. The checksum and the new state thus reach the client in a single event.
        m_attachment = Attachment(
            a.attachmentId(), a.textMessageId(), a.roomId(), a.attachmentState(), a.fileName(), a.fileSize(),
            static_cast<const SetAttachmentFileChecksumRequest &>(message).attachmentFileChecksum(), a.properties(),
            a.createdUtcMillis(), a.lastModifiedUtcMillis());
        setAttachmentState(connection, AttachmentState::UploadFromClientToServerInProgress);
        break;
    }
    case NetworkMessageType::AttachmentFileInfoRequest: {
        const auto &request = static_cast<const AttachmentFileInfoRequest &>(message);
        // Reports how many bytes have arrived so far, so that after a lost connection the client
        // can go on from there.
        connection->sendMessage(
            AttachmentFileInfoResponse(request.requestId(), request.attachmentId(), true, m_uploadedData.size()));
        break;
    }
    case NetworkMessageType::AppendAttachmentChunkRequest: {
        const auto &request = static_cast<const AppendAttachmentChunkRequest &>(message);
        // Every chunk request is counted, refused and repeated ones too. The cut hits exactly one
        // count, so an upload resumed on a new connection gets past it. The chunk that caused the
        // cut is not stored.
        if (++m_chunkCount == m_cutAtChunk) {
            connection->abort();
            return;
        }
        // From this count on no chunk is stored or answered, and the connection stays open. A
        // value of 0 turns this off.
        if (m_silentFromChunk > 0 && m_chunkCount >= m_silentFromChunk)
            return;
        // Refuses just m_refusedChunks times and then accepts again: with a start of 3 and a count
        // of 2, chunk requests 3 and 4 fail and request 5 goes through.
        if (m_refuseFromChunk > 0 && m_chunkCount >= m_refuseFromChunk && m_refusedChunks > 0) {
            --m_refusedChunks;
            connection->sendMessage(AppendAttachmentChunkResponse(request.requestId(), request.attachmentId(),
                                                                  AppendAttachmentChunkError::FileWriteError));
            return;
        }
        // A chunk must start exactly where the stored data ends. With 300 bytes stored, offsets
        // 200 and 400 are both refused, so a repeat or a gap cannot corrupt the data; the counter
        // lets tests see that it happened.
        if (request.chunkOffset() != m_uploadedData.size()) {
            ++m_wrongOffsetCount;
            connection->sendMessage(AppendAttachmentChunkResponse(request.requestId(), request.attachmentId(),
                                                                  AppendAttachmentChunkError::WrongChunkOffsetError));
            return;
        }
        m_uploadedData.append(request.chunkData());
        connection->sendMessage(AppendAttachmentChunkResponse(request.requestId(), request.attachmentId(),
                                                              AppendAttachmentChunkError::NoError));
        // Reached right after the response to the last chunk. The verification state is announced
        // first and the outcome follows as a second event, so the client sees both steps. The
        // outcome depends on whether the SHA-1 of the received bytes equals the checksum the
        // client sent earlier.
        if (m_uploadedData.size() == m_attachment.fileSize()) {
            setAttachmentState(connection, AttachmentState::ChecksumVerificationOnServerSideInProgress);
            const bool matches =
                QCryptographicHash::hash(m_uploadedData, QCryptographicHash::Sha1) == m_attachment.fileChecksum();
            setAttachmentState(connection, matches ? AttachmentState::ReadyForDownloadFromServerToClient
                                                   : AttachmentState::ChecksumVerificationOnServerSideMismatch);
        }
        break;
    }
    case NetworkMessageType::AttachmentChunkRequest: {
        const auto &request = static_cast<const AttachmentChunkRequest &>(message);
        // Negative values are refused before mid() sees them, because mid() takes a length of -1
        // as "up to the end" and would return data nobody asked for.
        if (request.attachmentId() != m_downloadAttachmentId || request.dataChunkOffset() < 0
            || request.dataChunkLength() < 0) {
            connection->sendMessage(AttachmentChunkResponse(request.requestId(),
                                                            ResponseError(QStringLiteral("No such attachment.")),
                                                            request.attachmentId(), request.dataChunkOffset(),
                                                            QByteArray()));
            break;
        }
        // mid() shortens a chunk that runs over the end: with 10 bytes of data, offset 8 and
        // length 5 give 2 bytes. An offset at or past the end gives an empty chunk and no error.
        connection->sendMessage(AttachmentChunkResponse(
            request.requestId(), ResponseError(), request.attachmentId(), request.dataChunkOffset(),
            m_downloadData.mid(qsizetype(request.dataChunkOffset()), request.dataChunkLength())));
        break;
    }
    case NetworkMessageType::SetAttachmentThumbnailRequest:
        // The thumbnail is kept for the test to look at. Nothing is sent back, so the handler in
        // the constructor lists this request as unanswered.
        m_thumbnail = static_cast<const SetAttachmentThumbnailRequest &>(message).thumbnailImageData();
        break;
    // Other types get no reply. Requests among them are listed as unanswered, and a test that
    // needs a response pushes it itself, as for the read timestamps.
    default:
        break;
    }
}

} // namespace controller_test
