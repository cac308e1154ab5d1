/*
 * Creates, edits and deletes the text messages of a room and changes what hangs on them: type,
 * priority, issue and meeting fields, reactions and read times. A handler first turns down
 * malformed or oversized input, then loads the message through the membership check, tests the
 * rights, stores, answers the requester and last announces the result to the room. The helpers
 * that check something refuse the request themselves when they fail, so a handler just returns
 * after a false or null result; a second refusal would answer the request twice. Changed messages
 * get a last-modified time later than the stored one, since clients compare checksums to notice
 * changes.
 */
#include "impl/handlers/TextMessageHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/AttachmentHandlers.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/delete/TextMessageDeletedEvent.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/TextMessageChangedEvent.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageResponse.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// Longest reaction text: one emoji with its modifiers and joiners.
constexpr int MaxReactionLength = 64;
// Longest text of a message, in UTF-16 units: even in UTF-8 it stays within the
// response budget, so every member can be sent what one member may post.
constexpr qsizetype MaxTextLength = 1024 * 1024;
// Largest property bag a client may give a message; reactions and read times, which
// only the server adds, come on top.
constexpr qsizetype MaxClientPropertiesSize = 64 * 1024;

// A change always moves the last-modified time on, also within one millisecond, so that
// the checksums of every client see it.
qint64 nextLastModified(HandlerContext &context, qint64 previous)
{
    // With a previous time of 1000, a clock at 5000 gives 5000, while a clock at 1000 or one set
    // back to 990 gives 1001. The previous value must therefore be the stored one, not one already
    // moved on.
    return qMax(context.core.nowUtcInMillis(), previous + 1);
}

// Looks only at the session user's own relation to this room. Administrators are not considered
// here, so callers that let them through test isSenderActiveAdmin as well.
bool isModerator(HandlerContext &context, qint64 roomId)
{
    return context.core.database()
        .relationsOfRooms(FlatSet<qint64>{roomId})
        .findByUserIdAndRoomId(me(context), roomId)
        .properties()
        .isModerator();
}

// The stored message of a room the session's user is in; otherwise refuses the request
// and returns the null message. A message of another room is "not found" as well, so
// that its existence does not leak.
TextMessage memberMessage(HandlerContext &context, const csp::Request &request, qint64 textMessageId)
{
    // A null result means the refusal has already gone out, so callers return without answering
    // again. On success the caller holds its own copy, and changes to it reach nobody until it is
    // written back with updateTextMessage.
    const TextMessage message = context.core.database().findTextMessage(textMessageId);
    // Both cases share one refusal text on purpose. A distinct answer for a message in a foreign
    // room would tell the requester that the id exists.
    if (message.isNull() || !context.core.isRoomMember(me(context), message.roomId())) {
        refuseRequest(context, request, QStringLiteral("No text message %1.").arg(textMessageId));
        return TextMessage();
    }
    return message;
}

// Refuses a text or property bag beyond the caps.
bool requireWithinCaps(HandlerContext &context, const csp::Request &request, const QString &text,
                       const QByteArray &properties)
{
    // Size counts UTF-16 units, so 1048576 units pass and 1048577 are refused. One unit takes at
    // most three bytes in UTF-8, which bounds the encoded text at 3 MiB.
    if (text.size() > MaxTextLength) {
        refuseRequest(context, request,
                      QStringLiteral("The text is %1 characters long; at most %2 are allowed.")
                          .arg(text.size())
                          .arg(MaxTextLength));
        return false;
    }
    // The bag is measured as the raw bytes the client sent, before it is parsed. Reactions and
    // read times added later by the server therefore never count against the sender.
    if (properties.size() > MaxClientPropertiesSize) {
        refuseRequest(context, request, QStringLiteral("The message properties are too large."));
        return false;
    }
    return true;
}

// A message replied to, when one is named, is a message of the same room.
bool requireReplyInRoom(HandlerContext &context, const csp::Request &request, qint64 repliedToTextMessageId,
                        qint64 roomId)
{
    // An id of zero or below means the message replies to nothing and passes without a lookup.
    // Otherwise the room of the named message decides, so a reply cannot point into another room.
    if (repliedToTextMessageId <= 0
        || context.core.database().findTextMessage(repliedToTextMessageId).roomId() == roomId)
        return true;
    refuseRequest(context, request,
                  QStringLiteral("No text message %1 in the room to reply to.").arg(repliedToTextMessageId));
    return false;
}

// The event carries the whole message as it stands after the change, so pass the copy that was
// stored, with its new last-modified time.
void announceChange(HandlerContext &context, const TextMessage &message)
{
    context.core.sendToRoomMembers(message.roomId(), csp::TextMessageChangedEvent(message), -1);
}

// Stores the changed message with a new last-modified time, answers with an empty error
// and announces it.
template<typename Response>
bool storeChange(HandlerContext &context, const csp::Request &request, TextMessage message)
{
    // The message arrives with the last-modified time it was loaded with, and the new time is
    // derived from that. Handlers must leave the field alone before calling this. The parameter is
    // a copy, so the caller's message keeps the old time.
    message.setLastModifiedUtcMillis(nextLastModified(context, message.lastModifiedUtcMillis()));
    // A failed write ends in a refusal and no event, so members never hear of a change that the
    // database does not hold.
    if (!context.core.database().updateTextMessage(message)) {
        refuseRequest(context, request, QStringLiteral("The text message could not be stored."));
        return false;
    }
    // Response is named explicitly by the caller, as it cannot be deduced from the arguments. It
    // has to be constructible from a request id and a ResponseError.
    context.reply(Response(request.requestId(), csp::ResponseError()));
    announceChange(context, message);
    return true;
}

using Key = RoomPermissionKey;

// The session user's effective permission in the room; refuses the request when denied.
bool requirePermission(HandlerContext &context, const csp::Request &request, qint64 roomId, RoomPermissionKey key)
{
    return requireRoomPermission(context, request, roomId, key);
}

// Posting a message of the type, in the main thread or a discussion: issues and meetings
// need their own right first, a meeting never goes into a discussion.
bool mayPost(HandlerContext &context, const csp::Request &request, qint64 roomId, bool inDiscussion,
             TextMessageType type)
{
    // Each failing check refuses and returns at once, so the requester gets a single reason, the
    // first one that applies.
    if (type == TextMessageType::Issue && !requirePermission(context, request, roomId, Key::CanCreateIssues))
        return false;
    if (type == TextMessageType::Meeting) {
        // The thread is tested before the right, so a meeting in a discussion is turned down even
        // for someone who holds CanCreateMeetings.
        if (inDiscussion) {
            refuseRequest(context, request, QStringLiteral("Creating meetings in discussion is forbidden"));
            return false;
        }
        if (!requirePermission(context, request, roomId, Key::CanCreateMeetings))
            return false;
    }
    // The sending right of the thread applies to every type, on top of the issue or meeting right.
    // An issue posted in a discussion, for example, needs both CanCreateIssues and
    // CanSendTextMessagesInDiscussion.
    return requirePermission(context, request, roomId,
                             threadKey(inDiscussion, Key::CanSendTextMessagesInMainThread,
                                       Key::CanSendTextMessagesInDiscussion));
}

// Editing or deleting a message: an active administrator or a moderator of its room
// always, its author by the edit-or-delete right of its thread, nobody else.
bool mayEdit(HandlerContext &context, const csp::Request &request, const TextMessage &message)
{
    // Administrators and moderators pass before authorship is looked at, so they need no
    // edit-or-delete right of their own, not even for their own messages.
    if (isSenderActiveAdmin(context) || isModerator(context, message.roomId()))
        return true;
    if (message.userId() != me(context)) {
        refuseRequest(context, request, QStringLiteral("Requester is not the owner of this text message"));
        return false;
    }
    // Only the author gets this far. Authorship alone is not enough: the right of the message's
    // own thread must be granted too.
    return requirePermission(context, request, message.roomId(),
                             threadKey(message.isComment(), Key::CanEditOrDeleteOwnTextMessagesInMainThread,
                                       Key::CanEditOrDeleteOwnTextMessagesInDiscussion));
}

// Changing an issue's or a message's properties: whoever may edit it; for an issue also its
// author, its assignees and members with the right to change unrelated issues.
bool maySetIssueProperty(HandlerContext &context, const csp::Request &request, const TextMessage &message)
{
    // The branches run from the broadest right to the narrowest, and each either accepts, refuses
    // or falls through to the next.
    if (isSenderActiveAdmin(context) || isModerator(context, message.roomId()))
        return true;
    // The permissions are read directly instead of through requirePermission, because that would
    // refuse the request on a denial although a later branch may still accept it.
    const RoomPermissions permissions = finalRoomPermissions(context.core.database(), me(context), message.roomId());
    const Key editKey = threadKey(message.isComment(), Key::CanEditOrDeleteOwnTextMessagesInMainThread,
                                  Key::CanEditOrDeleteOwnTextMessagesInDiscussion);
    if (message.userId() == me(context) && permissions.state(editKey) == PermissionState::Granted)
        return true;
    // From here on only issues can pass. An author who lacks the edit right may still change the
    // properties of an issue but not those of an ordinary message or a meeting.
    if (message.textMessageType() != TextMessageType::Issue) {
        refuseRequest(context, request, QStringLiteral("Issue expected"));
        return false;
    }
    if (message.userId() == me(context) || message.properties().issueAssignees().contains(me(context)))
        return true;
    // The last resort, for members who are neither author nor assignee of the issue. This call
    // also sends the refusal when the right is denied.
    return requirePermission(context, request, message.roomId(), Key::CanChangePropertiesOfUnrelatedIssues);
}

} // namespace

// The checks run from cheap to costly: sizes, membership, posting rights, then the lookups of the
// parent and the replied-to message. Nothing is written until all have passed.
void handleCreateTextMessage(HandlerContext &context, const csp::CreateTextMessageRequest &request)
{
    if (!requireWithinCaps(context, request, request.text(), request.properties()))
        return;
    if (!requireMembership(context, request, request.roomId()))
        return;
    if (!mayPost(context, request, request.roomId(),
                 TextMessage::isParentTextMessageIdDefined(request.parentTextMessageId()), request.textMessageType()))
        return;
    if (TextMessage::isParentTextMessageIdDefined(request.parentTextMessageId())) {
        // A discussion lives in the room of its parent. Without the room test, a comment could be
        // attached to a message in a room the sender cannot see.
        const TextMessage parent = context.core.database().findTextMessage(request.parentTextMessageId());
        if (parent.isNull() || parent.roomId() != request.roomId()) {
            refuseRequest(context, request,
                          QStringLiteral("No parent text message %1 in the room.").arg(request.parentTextMessageId()));
            return;
        }
    }
    // What others did with a message (reactions, reading it) is never the sender's to
    // set, and a new message has not been edited. Its author is its first reader.
    const qint64 now = context.core.nowUtcInMillis();
    // The client's bag is the starting point and the server's fields are overwritten afterwards.
    // The order matters: values a client puts in for reactions, read times or the edit time are
    // lost this way.
    TextMessageProperties properties = TextMessageProperties::fromByteArray(request.properties());
    properties.setTextMessageUserReactions(TextMessageUserReactions());
    TextMessageReadTimestamps readTimestamps;
    readTimestamps.insert(me(context), now);
    properties.setTextMessageReadTimestamps(readTimestamps);
    properties.setLastEditedUtcMillis(0);
    // The replied-to id travels inside the property bag, so it can be checked only once the bag
    // has been parsed.
    if (!requireReplyInRoom(context, request, properties.repliedToTextMessageId(), request.roomId()))
        return;
    // The draft has id 0 because the database assigns the real one on insert. A negative parent id
    // is stored as 0, so -1 and 0 both end up as a main-thread message. Created and last-modified
    // start out as the same instant, as does the author's read time.
    const TextMessage draft(0, me(context), request.roomId(),
                            qMax<qint64>(0, request.parentTextMessageId()), request.textMessageType(),
                            request.textMarkupType(), request.text(), properties, now, now);
    const qint64 id = context.core.database().insertTextMessage(draft);
    // A negative id signals that the insert failed. The requester is refused and the room hears
    // nothing.
    if (id < 0) {
        refuseRequest(context, request, QStringLiteral("The text message could not be stored."));
        return;
    }
    // Read back so that the event carries the message under its assigned id, which the draft
    // lacks.
    const TextMessage stored = context.core.database().findTextMessage(id);
    context.reply(csp::CreateTextMessageResponse(request.requestId(), id));
    context.core.sendToRoomMembers(stored.roomId(), csp::TextMessageCreatedEvent(stored), -1);
}

// Replaces type, markup, text and client properties together, while id, author, room, parent and
// creation time are carried over from the stored message.
void handleUpdateTextMessage(HandlerContext &context, const csp::UpdateTextMessageRequest &request)
{
    if (!requireWithinCaps(context, request, request.text(), request.properties()))
        return;
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    // Stricter than mayEdit, which would let administrators and moderators through. They may
    // delete someone else's message but not put words in its author's mouth.
    if (message.userId() != me(context)) {
        refuseRequest(context, request, QStringLiteral("Only the author may edit a text message."));
        return;
    }
    // Authorship is settled by now, so what this still decides is whether the author holds the
    // edit right of the thread, or is an administrator or moderator.
    if (!mayEdit(context, request, message))
        return;
    // Changing the type counts as posting a message of the new type. Otherwise a member without
    // CanCreateIssues could post plain text and edit it into an issue. Keeping the type skips
    // this, so the text stays editable after the right to create such messages is withdrawn.
    if (request.textMessageType() != message.textMessageType()
        && !mayPost(context, request, message.roomId(), message.isComment(), request.textMessageType()))
        return;
    // The author's fields change; reactions and read times stay as the server holds them.
    TextMessageProperties properties = TextMessageProperties::fromByteArray(request.properties());
    // The parsed bag comes from the client, so these two fields are taken from the stored message.
    // Without this, an edit could wipe or forge other members' reactions and read times.
    properties.setTextMessageUserReactions(message.properties().textMessageUserReactions());
    properties.setTextMessageReadTimestamps(message.properties().textMessageReadTimestamps());
    properties.setLastEditedUtcMillis(context.core.nowUtcInMillis());
    // Only a new reply target is checked. An unchanged one is left alone, so a message stays
    // editable even when the one it replies to no longer exists.
    if (properties.repliedToTextMessageId() != message.properties().repliedToTextMessageId()
        && !requireReplyInRoom(context, request, properties.repliedToTextMessageId(), message.roomId()))
        return;
    // The rebuilt message keeps the old last-modified time at first, because the next step derives
    // the new time from it.
    message = TextMessage(message.textMessageId(), message.userId(), message.roomId(), message.parentTextMessageId(),
                          request.textMessageType(), request.textMarkupType(), request.text(), properties,
                          message.createdUtcMillis(), message.lastModifiedUtcMillis());
    // The same steps as storeChange, written out because this response carries the message id in
    // place of a ResponseError.
    message.setLastModifiedUtcMillis(nextLastModified(context, message.lastModifiedUtcMillis()));
    if (!context.core.database().updateTextMessage(message)) {
        refuseRequest(context, request, QStringLiteral("The text message could not be stored."));
        return;
    }
    context.reply(csp::UpdateTextMessageResponse(request.requestId(), message.textMessageId()));
    announceChange(context, message);
}

void handleDeleteTextMessage(HandlerContext &context, const csp::DeleteTextMessageRequest &request)
{
    const TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    if (!mayEdit(context, request, message))
        return;
    // Its attachments go with it, their files too.
    const AttachmentSet attachments =
        context.core.database().attachmentsOfTextMessages(FlatSet<qint64>{message.textMessageId()});
    // The attachments were collected beforehand, while they could still be found by their message.
    // Their files are removed only after the deletion has succeeded, so a failure here leaves both
    // the message and its files in place.
    if (!context.core.database().deleteTextMessage(message.textMessageId())) {
        refuseRequest(context, request, QStringLiteral("The text message could not be deleted."));
        return;
    }
    for (const Attachment &attachment : attachments)
        removeAttachmentFiles(context.core, attachment.attachmentId());
    context.reply(csp::DeleteTextMessageResponse(request.requestId(), csp::ResponseError()));
    // The event holds just the id, while the room comes from the copy loaded before the deletion.
    context.core.sendToRoomMembers(message.roomId(), csp::TextMessageDeletedEvent(message.textMessageId()), -1);
}

void handleSetTextMessageType(HandlerContext &context, const csp::SetTextMessageTypeRequest &request)
{
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    // An unchanged type is refused rather than silently accepted, so no new last-modified time and
    // no event arise from it.
    if (request.textMessageType() == message.textMessageType()) {
        refuseRequest(context, request, QStringLiteral("Text message is already has the same text message type"));
        return;
    }
    // Turning a message into an issue takes the right to create issues. Turning it into a meeting
    // goes through mayPost, which also rejects comments and asks for the sending right. Other
    // types need no right beyond mayEdit below.
    if ((request.textMessageType() == TextMessageType::Issue
         && !requirePermission(context, request, message.roomId(), Key::CanCreateIssues))
        || (request.textMessageType() == TextMessageType::Meeting
            && !mayPost(context, request, message.roomId(), message.isComment(), TextMessageType::Meeting)))
        return;
    if (!mayEdit(context, request, message))
        return;
    message.setTextMessageType(request.textMessageType());
    storeChange<csp::SetTextMessageTypeResponse>(context, request, message);
}

void handleSetMeetingDateTimeDuration(HandlerContext &context,
                                      const csp::SetMeetingDateTimeDurationRequest &request)
{
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    // Only meetings have a date and duration to set, so another type is refused before the rights
    // are looked at.
    if (message.textMessageType() != TextMessageType::Meeting) {
        refuseRequest(context, request, QStringLiteral("Text message %1 is no meeting.").arg(message.textMessageId()));
        return;
    }
    // This alters the local copy only. If the rights check that follows refuses, the copy is
    // dropped and the stored meeting keeps its date.
    message.propertiesRef().setDateTimeDuration(request.meetingDateTimeDuration());
    if (!maySetIssueProperty(context, request, message))
        return;
    storeChange<csp::SetMeetingDateTimeDurationResponse>(context, request, message);
}

void handleSetTextMessagePriority(HandlerContext &context, const csp::SetTextMessagePriorityRequest &request)
{
    // Values the server does not know are turned away before the database is touched, so they are
    // never stored or passed on to other clients.
    if (!request.isTextMessagePriorityKnown()) {
        refuseRequest(context, request, QStringLiteral("Unknown text message priority."));
        return;
    }
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    // Priority is not tied to issues: an administrator, a moderator or an author with the edit
    // right may set it on any type of message.
    message.propertiesRef().setPriority(request.textMessagePriority());
    if (!maySetIssueProperty(context, request, message))
        return;
    storeChange<csp::SetTextMessagePriorityResponse>(context, request, message);
}

void handleSetIssueType(HandlerContext &context, const csp::SetIssueTypeRequest &request)
{
    if (!request.isIssueTypeKnown()) {
        refuseRequest(context, request, QStringLiteral("Unknown issue type."));
        return;
    }
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    message.propertiesRef().setIssueType(request.issueType());
    if (!maySetIssueProperty(context, request, message))
        return;
    storeChange<csp::SetIssueTypeResponse>(context, request, message);
}

void handleSetIssueStatus(HandlerContext &context, const csp::SetIssueStatusRequest &request)
{
    if (!request.isIssueStatusKnown()) {
        refuseRequest(context, request, QStringLiteral("Unknown issue status."));
        return;
    }
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    message.propertiesRef().setIssueStatus(request.issueStatus());
    if (!maySetIssueProperty(context, request, message))
        return;
    storeChange<csp::SetIssueStatusResponse>(context, request, message);
}

void handleSetIssueAssignees(HandlerContext &context, const csp::SetIssueAssigneesRequest &request)
{
    // The cap comes first because the loop below makes a membership check for every id.
    if (request.issueAssigneesUserIds().size() > MaxIdsPerRequest) {
        refuseRequest(context, request, QStringLiteral("Too many assignees."));
        return;
    }
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    // One outsider among the ids refuses the whole request, and no part of the list is stored. An
    // empty list passes the loop and clears the assignees.
    for (const qint64 userId : request.issueAssigneesUserIds()) {
        if (!context.core.isRoomMember(userId, message.roomId())) {
            refuseRequest(context, request, QStringLiteral("User %1 is no member of the room.").arg(userId));
            return;
        }
    }
    message.propertiesRef().setIssueAssignees(request.issueAssigneesUserIds());
    if (!maySetIssueProperty(context, request, message))
        return;
    storeChange<csp::SetIssueAssigneesResponse>(context, request, message);
}

void handleSetTextMessageUserReaction(HandlerContext &context, const csp::SetTextMessageUserReactionRequest &request)
{
    // Counted in UTF-16 units, not visible characters: an emoji outside the basic plane takes two,
    // and joined sequences take several more.
    if (request.reactionUnicodeText().size() > MaxReactionLength) {
        refuseRequest(context, request, QStringLiteral("The reaction text is too long."));
        return;
    }
    TextMessage message = memberMessage(context, request, request.textMessageId());
    if (message.isNull())
        return;
    // Taking a reaction back needs the same right as giving one, since both come through here.
    if (!requirePermission(context, request, message.roomId(),
                           threadKey(message.isComment(), Key::CanReactToTextMessagesWithEmojiInMainThread,
                                     Key::CanReactToTextMessagesWithEmojiInDiscussion)))
        return;
    // A reference into the local message, so the edits below are part of what storeChange writes.
    // The user's earlier reaction goes first, which makes a new one replace it instead of adding
    // to it. An empty text stops after the removal and so means taking the reaction back.
    TextMessageUserReactions &reactions = message.propertiesRef().textMessageUserReactionsRef();
    reactions.removeUserReaction(me(context));
    if (!request.reactionUnicodeText().isEmpty())
        reactions.insertReaction(
            TextMessageUserReaction(request.reactionUnicodeText(), me(context), context.core.nowUtcInMillis()));
    storeChange<csp::SetTextMessageUserReactionResponse>(context, request, message);
}

void handleSetTextMessagesReadTimestamps(HandlerContext &context,
                                         const csp::SetTextMessagesReadTimestampsRequest &request)
{
    const QList<qint64> &ids = request.textMessageIds();
    const QList<qint64> &times = request.readTimestamps();
    if (ids.size() > MaxIdsPerRequest) {
        refuseRequest(context, request, QStringLiteral("At most %1 ids per request.").arg(MaxIdsPerRequest));
        return;
    }
    // The two lists are matched by position: times[i] belongs to ids[i]. Three ids therefore go
    // with three times or with none, and two times would leave it open which message they belong
    // to.
    if (!times.isEmpty() && times.size() != ids.size()) {
        refuseRequest(context, request, QStringLiteral("Every read time needs its text message id."));
        return;
    }
    // Without times the messages count as read now.
    const qint64 now = context.core.nowUtcInMillis();
    QList<TextMessage> changed;
    ServerDatabase &database = context.core.database();
    // All messages are updated in one transaction, and the first failed write ends the loop with
    // false, which refuses the request as a whole. Events wait until the transaction has
    // succeeded, so the room is not told of read times that were not kept.
    const bool ok = database.transaction([&] {
        for (qsizetype i = 0; i < ids.size(); ++i) {
            TextMessage message = database.findTextMessage(ids[i]);
            // Messages of other rooms, unknown ones and those read before are passed over.
            if (message.isNull() || !context.core.isRoomMember(me(context), message.roomId())
                || message.properties().textMessageReadTimestamps().contains(me(context)))
                continue;
            // Client times are held between 0 and the server's present. With now at 5000, a time
            // of 1200 stays, -3 becomes 0 and 7000 becomes 5000, so nobody can have read a message
            // in the future.
            const qint64 readAt = times.isEmpty() ? now : qBound<qint64>(0, times[i], now);
            message.propertiesRef().textMessageReadTimestampsRef().insert(me(context), readAt);
            message.setLastModifiedUtcMillis(nextLastModified(context, message.lastModifiedUtcMillis()));
            if (!database.updateTextMessage(message))
                return false;
            // Collects only messages really changed, with their new last-modified time, for the
            // events after the transaction.
            changed.append(message);
        }
        return true;
    });
    if (!ok) {
        refuseRequest(context, request, QStringLiteral("The read times could not be stored."));
        return;
    }
    // The answer is a success even when some or all ids were passed over. The requester is not
    // told which, so it learns nothing about messages in rooms it is not in.
    context.reply(csp::SetTextMessagesReadTimestampsResponse(request.requestId(), csp::ResponseError()));
    for (const TextMessage &message : changed)
        announceChange(context, message);
}

} // namespace ombrix_server_impl
