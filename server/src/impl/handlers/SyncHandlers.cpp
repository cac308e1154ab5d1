/*
 * Lets a client bring its copy of rooms, users, messages, attachments and pictures in line with
 * the database, limited to what the session's user may see. Messages and attachments are narrowed
 * down step by step: a checksum per room, the pages of a room, the last-modified times of an id
 * range, then the entities themselves. One set of templates serves both kinds, told apart by an
 * EntityKind. A first sync can fetch messages in bundles instead. Long answers are cut to a byte
 * budget, and the client asks again for the rest. The picture setters check, store, reply and then
 * notify.
 */
#include "impl/handlers/SyncHandlers.h"

#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/ResponseBudget.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "room_picture/RoomPicturesChecksumResponse.h"
#include "room_picture/SetRoomPictureRequest.h"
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
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserPictureChangedEvent.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserPicturesChecksumResponse.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include "EntityPageList.h"

#include <QDebug>

#include <iterator>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// The editors send 400 by 400 JPEG pictures; this leaves room for other formats.
constexpr qsizetype MaxPictureSize = 2 * 1024 * 1024;

// Encoded bytes of the messages of one bundle (as ResponseBudget counts them): few round
// trips for a first sync, and well under the frame limit with the attachments and the
// envelope added. The client asks again until a bundle comes back empty.
constexpr qint64 BundleByteBudget = 2 * 1024 * 1024;
// Rows read at a time while a bundle fills.
constexpr int BundleRowsPerRead = 500;

// Both limits are themselves allowed. Callers check this before they paginate or ask for a
// checksum, so an absurd page size doesn't reach the database.
bool isValidPageSize(int perPage)
{
    return perPage >= MinEntitiesPerPage && perPage <= MaxEntitiesPerPage;
}

// A range of one id, with equal ends, is valid. A null range is refused here although roomPages()
// uses one internally, where it stands for the whole room.
bool isValidRange(const EntityIdRange &range)
{
    return !range.isNull() && range.minEntityId() <= range.maxEntityId();
}

void logCut(HandlerContext &context, const char *what, qsizetype fitting, qsizetype all)
{
    qInfo().noquote() << "Connection" << context.connection.name() << "gets" << fitting << "of" << all << what
                      << "within the response budget";
}

// True lets the handler go on. On false the refusal has already been sent, so the caller just
// returns; a second answer would be one too many. Exactly MaxIdsPerRequest ids still pass.
bool requireIdCount(HandlerContext &context, const csp::NetworkMessage &message, qsizetype count)
{
    if (count <= MaxIdsPerRequest)
        return true;
    refuseRequest(context, message, QStringLiteral("At most %1 ids per request.").arg(MaxIdsPerRequest));
    return false;
}

// Text messages and attachments are compared by the same four exchanges; one row per kind.
struct EntityKind
{
    // A pointer to the ServerDatabase method that reads this kind, called as
    // (database.*kind.idToLastModifiedMap)(roomId, range). A new kind therefore needs a method
    // with this very signature.
    EntityIdToLastModifiedMap (ServerDatabase::*idToLastModifiedMap)(qint64 roomId, const EntityIdRange &range);
    // Chooses the cached checksum and, in roomPages() and rangeMap(), also the wording of the log
    // line.
    SummaryChecksumCache::Kind checksumKind;
};

constexpr EntityKind TextMessages{&ServerDatabase::textMessageIdToLastModifiedMap,
                                  SummaryChecksumCache::Kind::TextMessages};
constexpr EntityKind Attachments{&ServerDatabase::attachmentIdToLastModifiedMap,
                                 SummaryChecksumCache::Kind::Attachments};

// Gives one entry per room of the session's user. The rooms come from the database and not from
// the request, so no membership check is needed. The checksum is made for the given page size,
// which the caller has to have validated.
QMap<qint64, QByteArray> roomChecksums(HandlerContext &context, const EntityKind &kind, int perPage)
{
    ServerDatabase &database = context.core.database();
    QMap<qint64, QByteArray> checksums;
    for (const qint64 roomId : database.roomIdsOfUser(me(context)))
        checksums.insert(roomId, database.summaryChecksum(kind.checksumKind, roomId, perPage));
    return checksums;
}

// The room's first pages, as many as the response budget holds; a client with a sane
// page size gets them all.
EntityPageList roomPages(HandlerContext &context, const EntityKind &kind, qint64 roomId, int perPage)
{
    // The null range asks for the whole room, which is then divided into pages of perPage
    // entities.
    EntityPageList pages =
        (context.core.database().*kind.idToLastModifiedMap)(roomId, EntityIdRange()).paginate(perPage);
    // A page counts with one fixed encoded size, so the number that fits follows from the count
    // alone. With 10 pages and room for 7, resize() keeps the first 7 and drops the last 3.
    const qsizetype fitting = ResponseBudget::fittingCount(pages.size(), ResponseBudget::EncodedPageSize);
    if (fitting < pages.size()) {
        logCut(context, kind.checksumKind == SummaryChecksumCache::Kind::TextMessages ? "text message pages" : "attachment pages", fitting, pages.size());
        pages.resize(fitting);
    }
    return pages;
}

// The map of the range, as much of it from the range's start as the response budget
// holds; the range answered then ends at the last id given, so that the client takes
// nothing beyond it for deleted.
EntityIdToLastModifiedMap rangeMap(HandlerContext &context, const EntityKind &kind, qint64 roomId,
                                   EntityIdRange *range)
{
    // The range is read here and may be shortened below, so the caller passes a copy and answers
    // with that copy.
    EntityIdToLastModifiedMap map = (context.core.database().*kind.idToLastModifiedMap)(roomId, *range);
    const qsizetype fitting = ResponseBudget::fittingCount(map.size(), ResponseBudget::EncodedIdToLastModifiedSize);
    if (fitting < map.size()) {
        logCut(context, kind.checksumKind == SummaryChecksumCache::Kind::TextMessages ? "text message ids" : "attachment ids", fitting, map.size());
        // The map is ordered by id, so the cut takes off the highest ids. With ids 3, 5, 9 and 12
        // in the range 1 to 20 and room for two, the iterator stops at 9, the entries 9 and 12 are
        // erased, and the range becomes 1 to 5. The client can then ask on from 6.
        auto last = map.begin();
        std::advance(last, fitting);
        map.erase(last, map.end());
        *range = EntityIdRange(range->minEntityId(), map.isEmpty() ? range->minEntityId() : map.lastKey());
    }
    return map;
}

// The response type is named by the caller, while the request type is deduced. The page size is
// passed separately, because the two kinds of request have differently named getters for it.
template<typename Response, typename Request>
void answerChecksums(HandlerContext &context, const Request &request, const EntityKind &kind, int perPage)
{
    if (!isValidPageSize(perPage)) {
        refuseRequest(context, request, QStringLiteral("Page size %1 is out of range.").arg(perPage));
        return;
    }
    context.reply(Response(request.requestId(), roomChecksums(context, kind, perPage)));
}

// Answers for one room that the client names, so membership is checked here, unlike in
// answerChecksums(), which lists the user's own rooms.
template<typename Response, typename Request>
void answerPages(HandlerContext &context, const Request &request, const EntityKind &kind, int perPage)
{
    if (!isValidPageSize(perPage)) {
        refuseRequest(context, request, QStringLiteral("Page size %1 is out of range.").arg(perPage));
        return;
    }
    // A room the user is not in (any more) has nothing for it: the client then drops
    // what it still holds of the room.
    const bool isMember = context.core.isRoomMember(me(context), request.roomId());
    // A room without entities and a room the user isn't in give the same empty list.
    context.reply(Response(request.requestId(), request.roomId(),
                           isMember ? roomPages(context, kind, request.roomId(), perPage) : EntityPageList()));
}

// Gives the ids that exist in a range with their last-modified times, from which the client can
// tell what it lacks, what is outdated and what was deleted.
template<typename Response, typename Request>
void answerIdToLastModified(HandlerContext &context, const Request &request, const EntityKind &kind,
                            const EntityIdRange &range)
{
    if (!isValidRange(range)) {
        refuseRequest(context, request, QStringLiteral("Invalid id range."));
        return;
    }
    const bool isMember = context.core.isRoomMember(me(context), request.roomId());
    // A copy, because rangeMap() shortens it when the map is cut. For a room the user isn't in it
    // stays as asked, with an empty map.
    EntityIdRange answered = range;
    const EntityIdToLastModifiedMap map =
        isMember ? rangeMap(context, kind, request.roomId(), &answered) : EntityIdToLastModifiedMap();
    // This has to be the answered range, not the requested one: ids between the cut and the
    // requested end would otherwise look deleted to the client.
    context.reply(Response(request.requestId(), request.roomId(), answered, map));
}

// Keeps the entities of the rooms the session's user belongs to.
template<typename Set>
Set ofMyRooms(HandlerContext &context, const Set &entities)
{
    // The room ids are read once and then looked up for each entity. Entities of other rooms are
    // left out without an error, so to the client they look the same as ids that don't exist.
    const FlatSet<qint64> roomIds = context.core.database().roomIdsOfUser(me(context));
    Set result;
    for (const auto &entity : entities) {
        if (roomIds.contains(entity.roomId()))
            result.insert(entity);
    }
    return result;
}

} // namespace

// The client sends the checksum of the chart it holds. If it equals the current one, an empty
// chart goes back and saves sending the whole again; otherwise the full chart replaces the
// client's.
void handleUsersToRoomsChart(HandlerContext &context, const csp::UsersToRoomsChartRequest &request)
{
    const UsersToRoomsChart chart = context.core.database().usersToRoomsChart(me(context));
    context.reply(csp::UsersToRoomsChartResponse(
        request.requestId(), chart.checksum() == request.slaveChartChecksum() ? UsersToRoomsChart() : chart));
}

void handleUsersByUserIds(HandlerContext &context, const csp::UsersByUserIdsRequest &request)
{
    // Checked before the loop, because each id costs a visibility check of its own.
    if (!requireIdCount(context, request, request.userIds().size()))
        return;
    ServerDatabase &database = context.core.database();
    FlatSet<qint64> ids;
    for (const qint64 id : request.userIds()) {
        // Ids the user may not see are skipped silently, so the response can hold fewer users than
        // were asked for.
        if (database.canSeeUser(me(context), id))
            ids.insert(id);
    }
    // The rows pass through usersWithoutPasswordHashes() before a response is built from them. The
    // personal details are then settled for the user who asks, so this result can't be shared
    // between sessions.
    const UserSet users = usersWithoutPasswordHashes(database.usersByIds(ids));
    context.reply(csp::UsersByUserIdsResponse(
        request.requestId(), UserSet(withPersonalDetailsFor(database, me(context), QList<User>(users.begin(), users.end())))));
}

void handleRoomsByRoomIds(HandlerContext &context, const csp::RoomsByRoomIdsRequest &request)
{
    if (!requireIdCount(context, request, request.roomIds().size()))
        return;
    ServerDatabase &database = context.core.database();
    // Read once for the whole request, so testing an id needs no further query.
    const FlatSet<qint64> mine = database.roomIdsOfUser(me(context));
    FlatSet<qint64> ids;
    for (const qint64 id : request.roomIds()) {
        if (mine.contains(id))
            ids.insert(id);
    }
    // Rooms and relations are both read with the filtered ids. Passing the requested ids to either
    // would reveal rooms the user doesn't belong to.
    context.reply(csp::RoomsByRoomIdsResponse(request.requestId(), database.roomsByIds(ids),
                                              database.relationsOfRooms(ids)));
}

// The first of the narrowing exchanges for text messages: rooms whose checksum matches the
// client's need no further request.
void handleTextMessageSummaryChecksums(HandlerContext &context, const csp::TextMessageSummaryChecksumsRequest &request)
{
    answerChecksums<csp::TextMessageSummaryChecksumsResponse>(context, request, TextMessages,
                                                              request.textMessagesPerPage());
}

void handleTextMessagePages(HandlerContext &context, const csp::TextMessagePagesRequest &request)
{
    answerPages<csp::TextMessagePagesResponse>(context, request, TextMessages, request.textMessagesPerPage());
}

void handleTextMessageIdToLastModified(HandlerContext &context, const csp::TextMessageIdToLastModifiedRequest &request)
{
    answerIdToLastModified<csp::TextMessageIdToLastModifiedResponse>(context, request, TextMessages,
                                                                     request.textMessageIdRange());
}

void handleTextMessages(HandlerContext &context, const csp::TextMessagesRequest &request)
{
    // The limit on ids bounds the database work, while the budget below bounds the size of the
    // answer; neither makes the other needless.
    if (!requireIdCount(context, request, request.textMessageIds().size()))
        return;
    // The first messages that fit the budget; the client asks for the rest again.
    TextMessageSet messages =
        ofMyRooms(context, context.core.database().textMessagesByIds(request.textMessageIds()));
    // Messages differ in length, so the encoded sizes are looked at one by one, where pages and
    // map entries are counted with a fixed size. The filter by room has run before, so messages
    // the user may not see use up no budget.
    const qsizetype fitting =
        ResponseBudget::fittingPrefix(messages, [](const TextMessage &m) { return ResponseBudget::encodedSize(m); });
    if (fitting < messages.size()) {
        logCut(context, "text messages", fitting, messages.size());
        messages = messages.mid(0, fitting);
    }
    context.reply(csp::TextMessagesResponse(request.requestId(), messages));
}

void handleTextMessageBundle(HandlerContext &context, const csp::TextMessageBundleRequest &request)
{
    // Counts rooms here, not messages: the map has one entry per room, with the lowest message id
    // the client still wants from it.
    if (!requireIdCount(context, request, request.roomIdToMinTextMessageIdMap().size()))
        return;
    // The rooms in ascending order, each from its minimum id up, until the next message
    // would pass the byte budget; a message bigger than the budget goes alone. Each room's
    // part is a run from its minimum id, so the client's next minimum skips exactly it.
    ServerDatabase &database = context.core.database();
    QList<TextMessage> bundle;
    // The sum of the encoded sizes of the messages in the bundle. Attachments aren't counted; the
    // budget is set low enough to leave room for them.
    qint64 bytes = 0;
    bool isFull = false;
    for (auto it = request.roomIdToMinTextMessageIdMap().cbegin();
         it != request.roomIdToMinTextMessageIdMap().cend() && !isFull; ++it) {
        // A room the user isn't in is skipped and the others are still served, so one left room
        // doesn't block the sync.
        if (!context.core.isRoomMember(me(context), it.key()))
            continue;
        qint64 minTextMessageId = it.value();
        for (;;) {
            // Reads on until the room is exhausted or the bundle is full. If the budget allows,
            // 1200 waiting messages take reads of 500, 500 and 200 rows; exactly 1000 take a third
            // read that comes back empty.
            const TextMessageSet rows = database.textMessagesFrom(it.key(), minTextMessageId, BundleRowsPerRead);
            for (const TextMessage &message : rows) {
                const qint64 size = ResponseBudget::encodedSize(message);
                // With 2,000,000 bytes collected and a message of 100,000, the sum of 2,100,000
                // passes the budget of 2,097,152, so the message waits for the next request. The
                // test for an empty bundle lets an oversized message through; without it the
                // bundle would come back empty, which the client takes for the end of the sync.
                if (!bundle.isEmpty() && bytes + size > BundleByteBudget) {
                    isFull = true;
                    break;
                }
                bundle.append(message);
                bytes += size;
            }
            // Fewer rows than asked for mean that the room has no more. A full bundle has to stop
            // here too, or the loop would read on past the message that was left out.
            if (isFull || rows.size() < BundleRowsPerRead)
                break;
            // The next read starts one above the last id, or that message would be put in the
            // bundle twice. last() is allowed, because this line is reached with a full read of
            // 500 rows.
            minTextMessageId = rows.list().last().textMessageId() + 1;
        }
    }
    const TextMessageSet messages(bundle);
    // Just the attachments of the messages in this bundle are added, so none arrives before its
    // message. An empty bundle skips the query.
    const AttachmentSet attachments =
        messages.isEmpty() ? AttachmentSet() : database.attachmentsOfTextMessages(messages.textMessageIds());
    context.reply(csp::TextMessageBundleResponse(request.requestId(), messages, attachments));
}

// From here the attachments go through the same exchanges as the text messages; a change to the
// templates affects both.
void handleAttachmentSummaryChecksums(HandlerContext &context, const csp::AttachmentSummaryChecksumsRequest &request)
{
    answerChecksums<csp::AttachmentSummaryChecksumsResponse>(context, request, Attachments,
                                                             request.attachmentsPerPage());
}

void handleAttachmentPages(HandlerContext &context, const csp::AttachmentPagesRequest &request)
{
    answerPages<csp::AttachmentPagesResponse>(context, request, Attachments, request.attachmentsPerPage());
}

void handleAttachmentIdToLastModified(HandlerContext &context, const csp::AttachmentIdToLastModifiedRequest &request)
{
    answerIdToLastModified<csp::AttachmentIdToLastModifiedResponse>(context, request, Attachments,
                                                                    request.attachmentIdRange());
}

void handleAttachments(HandlerContext &context, const csp::AttachmentsRequest &request)
{
    if (!requireIdCount(context, request, request.attachmentIds().size()))
        return;
    AttachmentSet attachments =
        ofMyRooms(context, context.core.database().attachmentsByIds(request.attachmentIds()));
    // Counted after the filter by room, so the total in the log line covers what the user may see
    // and not what was asked for.
    const qsizetype fitting =
        ResponseBudget::fittingPrefix(attachments, [](const Attachment &a) { return ResponseBudget::encodedSize(a); });
    if (fitting < attachments.size()) {
        logCut(context, "attachments", fitting, attachments.size());
        attachments = AttachmentSet(attachments.attachments().mid(0, fitting));
    }
    context.reply(csp::AttachmentsResponse(request.requestId(), attachments));
}

// Two checksums, because administrators can also compare the pictures of users they share no room
// with. For other users the second one stays empty.
void handleUserPicturesChecksum(HandlerContext &context, const csp::UserPicturesChecksumRequest &request)
{
    ServerDatabase &database = context.core.database();
    const User user = database.findUser(me(context));
    const QByteArray mutual = database.userPicturesChecksum(database.userIdsSharingRoomsWith(me(context)));
    const QByteArray all = user.isAdmin() ? database.userPicturesChecksum(database.allUsers().userIds()) : QByteArray();
    context.reply(csp::UserPicturesChecksumResponse(request.requestId(), mutual, all));
}

void handleUserPicture(HandlerContext &context, const csp::UserPictureRequest &request)
{
    // A user the session's user may not see has no picture for it.
    const UserPicture picture = context.core.database().canSeeUser(me(context), request.userId())
        ? context.core.database().findUserPicture(request.userId())
        : UserPicture();
    // Tested first, because a null picture has no meaningful time to compare. The times are then
    // compared for equality, not for order: a client whose copy carries a later time than the
    // server's also gets the picture sent.
    if (picture.isNull())
        context.reply(
            csp::UserPictureResponse(request.requestId(), csp::UserPictureResponse::StatusNotFound, request.userId(), {}));
    else if (picture.lastModifiedUtcMillis() == request.userPictureLastModifiedUtcMillis())
        context.reply(csp::UserPictureResponse(request.requestId(), csp::UserPictureResponse::StatusNotModified,
                                               request.userId(), {}));
    else
        context.reply(csp::UserPictureResponse(request.requestId(), csp::UserPictureResponse::CreatedOrUpdated,
                                               request.userId(), picture));
}

// Covers the rooms of the session's user, the same rooms whose pictures handleRoomPicture() would
// hand out.
void handleRoomPicturesChecksum(HandlerContext &context, const csp::RoomPicturesChecksumRequest &request)
{
    ServerDatabase &database = context.core.database();
    context.reply(csp::RoomPicturesChecksumResponse(request.requestId(),
                                                    database.roomPicturesChecksum(database.roomIdsOfUser(me(context)))));
}

void handleRoomPicture(HandlerContext &context, const csp::RoomPictureRequest &request)
{
    // Someone who isn't a member gets the null picture and with it StatusNotFound, the same answer
    // as for a room without a picture.
    const RoomPicture picture = context.core.isRoomMember(me(context), request.roomId())
        ? context.core.database().findRoomPicture(request.roomId())
        : RoomPicture();
    if (picture.isNull())
        context.reply(
            csp::RoomPictureResponse(request.requestId(), csp::RoomPictureResponse::StatusNotFound, request.roomId(), {}));
    else if (picture.lastModifiedUtcMillis() == request.roomPictureLastModifiedUtcMillis())
        context.reply(csp::RoomPictureResponse(request.requestId(), csp::RoomPictureResponse::StatusNotModified,
                                               request.roomId(), {}));
    else
        context.reply(csp::RoomPictureResponse(request.requestId(), csp::RoomPictureResponse::CreatedOrUpdated,
                                               request.roomId(), picture));
}

// Stores, replaces or removes a picture. The rights are checked before the size and nothing is
// written until both have passed; the event goes out after the database has confirmed the change.
void handleSetUserPicture(HandlerContext &context, const csp::SetUserPictureRequest &request)
{
    ServerDatabase &database = context.core.database();
    const User user = database.findUser(request.userId());
    // An unknown user and a missing right get the same refusal, so the answer doesn't tell which
    // ids exist. The administrator lookup is skipped when users set their own picture.
    if (user.isNull() || (request.userId() != me(context) && !database.findUser(me(context)).isAdmin())) {
        refuseRequest(context, request, QStringLiteral("Only the user or an administrator sets a user's picture."));
        return;
    }
    // Exactly 2 MiB still pass, and so does empty data, which asks for the picture's removal
    // below.
    if (request.userPictureData().size() > MaxPictureSize) {
        refuseRequest(context, request, QStringLiteral("The picture is too large."));
        return;
    }
    const UserPicture old = database.findUserPicture(request.userId());
    const qint64 now = context.core.nowUtcInMillis();
    // The time must grow with each change, because handleUserPicture() takes an equal time for an
    // unchanged picture. If the old time is 1000 and the clock says 1000 or has been set back to
    // 900, the new time is 1001; at 5000 it is 5000.
    const qint64 lastModified = old.isNull() ? now : qMax(now, old.lastModifiedUtcMillis() + 1);
    const UserPicture picture(request.userId(), request.userPictureData(), UserPictureProperties(),
                              old.isNull() ? now : old.createdUtcMillis(), lastModified);
    // Empty data removes the picture. The event below is sent in this case too, with a picture
    // that has no data, so that the receivers learn of the removal.
    const bool stored = request.userPictureData().isEmpty() ? database.deleteUserPicture(request.userId())
                                                            : database.setUserPicture(picture);
    if (!stored) {
        refuseRequest(context, request, QStringLiteral("The picture could not be stored."));
        return;
    }
    context.reply(csp::SetUserPictureResponse(request.requestId(), csp::ResponseError()));
    FlatSet<qint64> receivers = database.userIdsSharingRoomsWith(request.userId());
    // Added explicitly, so that a user who shares no room with anybody still hears of the change,
    // for example when an administrator made it.
    receivers.insert(request.userId());
    context.core.sendToUsers(receivers, csp::UserPictureChangedEvent(picture));
}

void handleSetRoomPicture(HandlerContext &context, const csp::SetRoomPictureRequest &request)
{
    ServerDatabase &database = context.core.database();
    // Membership comes first and holds for administrators too: one who isn't in the room is
    // refused here and doesn't reach the test below.
    if (!context.core.isRoomMember(me(context), request.roomId())) {
        refuseWithResponse<csp::SetRoomPictureResponse>(context, request,
                                                        QStringLiteral("Not a member of room %1.").arg(request.roomId()));
        return;
    }
    // The moderator flag belongs to the relation between user and room, so the relations of this
    // one room are read and the user's own is picked. The membership check above comes first so
    // that there is one to find.
    const bool isModerator = database.relationsOfRooms(FlatSet<qint64>{request.roomId()})
                                 .findByUserIdAndRoomId(me(context), request.roomId())
                                 .properties()
                                 .isModerator();
    // A moderator passes without the user lookup; an administrator who is a member passes without
    // being a moderator.
    if (!isModerator && !database.findUser(me(context)).isAdmin()) {
        refuseWithResponse<csp::SetRoomPictureResponse>(context, request, QStringLiteral("Only a moderator sets the room's picture."));
        return;
    }
    if (request.roomPictureData().size() > MaxPictureSize) {
        refuseWithResponse<csp::SetRoomPictureResponse>(context, request, QStringLiteral("The picture is too large."));
        return;
    }
    // The old picture supplies the creation time, which a replacement keeps, and the lower bound
    // of the new last-modified time. As with user pictures, that time has to rise by at least 1
    // for handleRoomPicture() to notice the change.
    const RoomPicture old = database.findRoomPicture(request.roomId());
    const qint64 now = context.core.nowUtcInMillis();
    const RoomPicture picture(request.roomId(), request.roomPictureData(), RoomPictureProperties(),
                              old.isNull() ? now : old.createdUtcMillis(),
                              old.isNull() ? now : qMax(now, old.lastModifiedUtcMillis() + 1));
    // Empty data removes the room's picture; the picture built above is then used just for the
    // event.
    const bool stored = request.roomPictureData().isEmpty() ? database.deleteRoomPicture(request.roomId())
                                                            : database.setRoomPicture(picture);
    if (!stored) {
        refuseWithResponse<csp::SetRoomPictureResponse>(context, request, QStringLiteral("The picture could not be stored."));
        return;
    }
    context.reply(csp::SetRoomPictureResponse(request.requestId(), csp::ResponseError()));
    // Reached after the change was stored, so a member who reacts by requesting the picture finds
    // the new state.
    context.core.sendToRoomMembers(request.roomId(), csp::RoomPictureChangedEvent(picture), -1);
}

} // namespace ombrix_server_impl
