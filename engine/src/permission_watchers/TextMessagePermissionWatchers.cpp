/*
 * Decides what the requester may do with text messages, discussions, issues and attachments. Rules
 * that start from an id find the message or attachment, deny if it is null, and take the room from
 * it to test membership, rank or the final room permissions. Whether the message is a comment in a
 * discussion selects the variant of many of those permissions. Editing and deleting share one
 * helper, and the rules for issue properties and for attachments to existing messages ask the
 * update watcher, so a change there reaches them too. Watchers with fields call refresh() once
 * these are set.
 */
#include "TextMessagePermissionWatchers.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "PermissionUtil.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <algorithm>

namespace {

// Shared by the edit and delete helper and the rule for adding attachments to an existing message.
const QString notTheOwner = QStringLiteral("Requester is not the owner of this text message");

// The result can be null, so callers test isNull() before they use the message's room, owner or
// type.
TextMessage findTextMessage(Engine *engine, qint64 textMessageId)
{
    return engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

// Membership is the existence of a relation; its properties, such as the moderator flag, play no
// part here.
bool isMember(Engine *engine, qint64 userId, qint64 roomId)
{
    return !engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull();
}

// Always computed for the watcher's requester, so a rule cannot mix in the permissions of the
// message's owner.
RoomPermissions roomPermissions(const PermissionWatcher *watcher, qint64 roomId)
{
    return PermissionUtil::finalPersonalRoomPermissions(watcher->requesterUserId(), roomId, watcher->engine());
}

// Admins and moderators may; the owner as the room's permissions say; nobody else.
Permission editOrDeleteOwnTextMessagePermission(const PermissionWatcher *watcher, const TextMessage &message)
{
    // Tested before ownership, so admins and moderators may also change their own messages when
    // the room denies this to ordinary owners.
    if (watcher->isActiveAdmin() || watcher->isRoomModerator(message.roomId()))
        return Permission::granted();
    if (message.userId() == watcher->requesterUserId())
        return permissionByState(
            roomPermissions(watcher, message.roomId()).canEditOrDeleteOwnTextMessages(message.isComment()));
    return Permission::denied(notTheOwner);
}

} // namespace

Permission CreateMeetingsPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId, bool isInDiscussion)
{
    // Holds whatever the room permissions say, and therefore comes before they are computed.
    if (isInDiscussion)
        return Permission::denied(QStringLiteral("Creating meetings in discussion is forbidden"));
    return permissionByState(roomPermissions(watcher, roomId).canCreateMeetings());
}

Permission UiCanSeeWhoReadTextMessagePermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId,
                                                             bool isInDiscussion)
{
    return permissionByState(roomPermissions(watcher, roomId).uiCanSeeWhoReadTextMessage(isInDiscussion));
}

Permission CreateAttachmentWithNewTextMessagePermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId,
                                                                     bool isInDiscussion)
{
    // Tested separately so that someone outside the room gets a reason; a denial from
    // permissionByState() has none.
    if (!isMember(watcher->engine(), watcher->requesterUserId(), roomId))
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), roomId));
    return permissionByState(roomPermissions(watcher, roomId).canSendFilesIntoRoom(isInDiscussion));
}

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                                       const TextMessageType &textMessageType,
                                                                       qint64 requesterUserId, Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
    , m_isInDiscussion(isInDiscussion)
    , m_textMessageType(textMessageType)
{
    // The fields must be set by now, because the evaluation reads the room, the discussion flag
    // and the message type.
    refresh();
}

// Delegates with the Regular type, so the issue and meeting conditions do not apply and refresh()
// runs just once, in the target constructor.
CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                                       qint64 requesterUserId, Engine *engine,
                                                                       QObject *parent)
    : CreateTextMessagePermissionWatcher(roomId, isInDiscussion, TextMessageType::Regular, requesterUserId, engine,
                                         parent)
{
}

PermissionWatcher *CreateTextMessagePermissionWatcher::clone(QObject *parent) const
{
    return new CreateTextMessagePermissionWatcher(m_roomId, m_isInDiscussion, m_textMessageType, requesterUserId(),
                                                  engine(), parent);
}

Permission CreateTextMessagePermissionWatcher::determinePermission() const
{
    // Issues and meetings need their own permission in addition to the one for sending, not
    // instead of it. An issue in a discussion takes both canCreateIssues() and
    // canSendTextMessages(true).
    if (m_textMessageType == TextMessageType::Issue) {
        const Permission issues = ask<CreateIssuesPermissionWatcher>(m_roomId);
        // Returned as it is, so that the reason given by the asked rule reaches the caller.
        if (issues.isDenied())
            return issues;
    }
    if (m_textMessageType == TextMessageType::Meeting) {
        // The discussion flag goes along because meetings are refused in discussions whatever the
        // room allows.
        const Permission meetings = ask<CreateMeetingsPermissionWatcher>(m_roomId, m_isInDiscussion);
        if (meetings.isDenied())
            return meetings;
    }
    return permissionByState(roomPermissions(this, m_roomId).canSendTextMessages(m_isInDiscussion));
}

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(qint64 textMessageId, qint64 requesterUserId,
                                                                       Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_textMessageId(textMessageId)
    , m_hasNewTextMessageType(false)
{
    refresh();
}

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(qint64 textMessageId,
                                                                       const TextMessageType &newTextMessageType,
                                                                       qint64 requesterUserId, Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_textMessageId(textMessageId)
    , m_hasNewTextMessageType(true)
    , m_newTextMessageType(newTextMessageType)
{
    refresh();
}

PermissionWatcher *UpdateTextMessagePermissionWatcher::clone(QObject *parent) const
{
    // The clone has to use the matching constructor: with the wrong one it would either lose the
    // requested type or check a change of type that was not asked for.
    if (m_hasNewTextMessageType)
        return new UpdateTextMessagePermissionWatcher(m_textMessageId, m_newTextMessageType, requesterUserId(),
                                                      engine(), parent);
    return new UpdateTextMessagePermissionWatcher(m_textMessageId, requesterUserId(), engine(), parent);
}

Permission UpdateTextMessagePermissionWatcher::determinePermission() const
{
    const TextMessage message = findTextMessage(engine(), m_textMessageId);
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(m_textMessageId));
    // A change of type only adds conditions. Whoever passes them still needs the plain right to
    // edit, which is checked last for both forms of the request.
    if (m_hasNewTextMessageType) {
        // Setting the type that the message already has is denied, even for an admin.
        if (m_newTextMessageType == message.textMessageType())
            return Permission::denied(QStringLiteral("Text message is already has the same text message type"));
        if (m_newTextMessageType == TextMessageType::Issue) {
            const Permission issues = ask<CreateIssuesPermissionWatcher>(message.roomId());
            if (issues.isDenied())
                return issues;
        }
        if (m_newTextMessageType == TextMessageType::Meeting) {
            // The message's comment flag stands for the discussion flag, so a comment can never be
            // turned into a meeting: true is passed and the asked rule denies at once.
            const Permission meetings = ask<CreateMeetingsPermissionWatcher>(message.roomId(), message.isComment());
            if (meetings.isDenied())
                return meetings;
        }
    }
    return editOrDeleteOwnTextMessagePermission(this, message);
}

Permission DeleteTextMessagePermissionWatcher::rule(const PermissionWatcher *watcher, qint64 textMessageId)
{
    const TextMessage message = findTextMessage(watcher->engine(), textMessageId);
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId));
    // The same helper decides on updates, so deleting and plain editing are allowed to the same
    // people.
    return editOrDeleteOwnTextMessagePermission(watcher, message);
}

Permission OpenDiscussionPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 textMessageId)
{
    const TextMessage message = findTextMessage(watcher->engine(), textMessageId);
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId));
    // Discussions do not nest: one can be opened on a top-level message, but not on a comment
    // inside another discussion.
    if (message.isComment())
        return Permission::denied(QStringLiteral("This text message itself belongs to the discussion"));
    if (!isMember(watcher->engine(), watcher->requesterUserId(), message.roomId()))
        return Permission::denied(
            EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), message.roomId()));
    // Someone who may write in discussions can open one that is still empty and so start it.
    if (roomPermissions(watcher, message.roomId()).canSendTextMessagesInDiscussion() == PermissionState::Granted)
        return Permission::granted();
    // Without the right to write, a discussion can be opened only if it already has messages. If
    // message 40 has the comment 41, the list is not empty and the answer is granted; with no
    // comments it is denied below.
    if (!watcher->engine()
             ->textMessageEngine()
             ->discussionTextMessageIdsByTopLevelTextMessageId(textMessageId)
             .isEmpty())
        return Permission::granted();
    return Permission::denied(QStringLiteral(
        "The text message does not have a discussion, and the user does not have the permission to start one."));
}

Permission SetIssuePropertyPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 textMessageId)
{
    const TextMessage message = findTextMessage(watcher->engine(), textMessageId);
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId));
    // The user and the membership are tested first, so they are required even of those who may
    // edit the message.
    if (watcher->engine()->userEngine()->findUserByUserId(watcher->requesterUserId()).isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(watcher->requesterUserId()));
    if (!isMember(watcher->engine(), watcher->requesterUserId(), message.roomId()))
        return Permission::denied(
            EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), message.roomId()));
    // The right to edit the message is enough by itself. The checks below matter only to those who
    // lack it.
    if (watcher->ask<UpdateTextMessagePermissionWatcher>(textMessageId).isGranted())
        return Permission::granted();
    // From here on the answer rests on issue data, so other message types end here.
    if (message.textMessageType() != TextMessageType::Issue)
        return Permission::denied(QStringLiteral("Issue expected"));
    const FlatSet<long long> &assignees = message.properties().issueAssignees();
    // The author and the assignees may set properties even when the room does not let them edit
    // the message. With assignees {3, 8, 12}, requester 8 is found and granted. The binary search
    // relies on the set being iterated in ascending order.
    if (message.userId() == watcher->requesterUserId()
        || std::binary_search(assignees.begin(), assignees.end(), watcher->requesterUserId()))
        return Permission::granted();
    // What is left is a member who neither wrote the issue nor is assigned to it.
    return permissionByState(roomPermissions(watcher, message.roomId()).canChangePropertiesOfUnrelatedIssues());
}

Permission SetTextMessageUserReactionPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 textMessageId)
{
    const TextMessage message = findTextMessage(watcher->engine(), textMessageId);
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId));
    // Room and discussion flag both come from the message, so its id is all that a caller has to
    // supply.
    return permissionByState(
        roomPermissions(watcher, message.roomId()).canReactToTextMessagesWithEmoji(message.isComment()));
}

Permission CreateAttachmentForExistingTextMessagePermissionWatcher::rule(const PermissionWatcher *watcher,
                                                                         qint64 textMessageId)
{
    const TextMessage message = findTextMessage(watcher->engine(), textMessageId);
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId));
    // Stands before the rank test, so an admin also has to be in the room to add an attachment.
    if (!isMember(watcher->engine(), watcher->requesterUserId(), message.roomId()))
        return Permission::denied(
            EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), message.roomId()));
    if (watcher->isActiveAdmin() || watcher->isRoomModerator(message.roomId()))
        return Permission::granted();
    if (message.userId() == watcher->requesterUserId()) {
        // An owner needs two permissions, to edit the message and to attach files to it. The
        // reason from the update watcher is replaced by one that explains the link to attachments.
        if (watcher->ask<UpdateTextMessagePermissionWatcher>(textMessageId).isDenied())
            return Permission::denied(QStringLiteral("Since there is no permission to update a text message, there "
                                                     "is no permission to add an attachment to it."));
        return permissionByState(
            roomPermissions(watcher, message.roomId()).canAttachOrDeleteFilesInOwnTextMessages(message.isComment()));
    }
    // Members without rank cannot attach files to a message that someone else wrote, whatever the
    // room permissions say.
    return Permission::denied(notTheOwner);
}

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(const FlatSet<qint64> &attachmentIds,
                                                                         qint64 requesterUserId, Engine *engine,
                                                                         QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_attachmentIds(attachmentIds)
{
    refresh();
}

// Wraps the id in a set of one, so that cloning and evaluation have a single form to handle.
DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId,
                                                                         Engine *engine, QObject *parent)
    : DownloadAttachmentPermissionWatcher(FlatSet<qint64>{attachmentId}, requesterUserId, engine, parent)
{
}

PermissionWatcher *DownloadAttachmentPermissionWatcher::clone(QObject *parent) const
{
    return new DownloadAttachmentPermissionWatcher(m_attachmentIds, requesterUserId(), engine(), parent);
}

Permission DownloadAttachmentPermissionWatcher::determinePermission() const
{
    // All or nothing: the first denied attachment decides and its reason is returned. For {4, 9}
    // with 4 accessible and 9 not found, the result is the denial that names 9. An empty set skips
    // the loop and is granted.
    for (const qint64 attachmentId : m_attachmentIds) {
        const Permission permission = determinePermission(attachmentId);
        if (permission.isDenied())
            return permission;
    }
    return Permission::granted();
}

Permission DownloadAttachmentPermissionWatcher::determinePermission(qint64 attachmentId) const
{
    const Attachment attachment = engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull())
        return Permission::denied(EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId));
    // Tested against the attachment's own room, so one set may hold attachments from several rooms
    // as long as the requester is in each of them.
    if (!isMember(engine(), requesterUserId(), attachment.roomId()))
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(requesterUserId(), attachment.roomId()));
    return Permission::granted();
}

Permission RenameOrDeleteAttachmentPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 attachmentId)
{
    const Attachment attachment = watcher->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull())
        return Permission::denied(EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId));
    // An attachment's ownership is judged by its message, so the message has to be found before
    // anything can be granted.
    const TextMessage message = findTextMessage(watcher->engine(), attachment.textMessageId());
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(attachment.textMessageId()));
    // Admins and moderators of the message's room need no permission from the room's settings.
    if (watcher->isActiveAdmin() || watcher->isRoomModerator(message.roomId()))
        return Permission::granted();
    // Being the owner is not sufficient: the room must also let owners attach or delete files, in
    // the variant for comments or for top-level messages.
    if (message.userId() == watcher->requesterUserId())
        return permissionByState(
            roomPermissions(watcher, attachment.roomId()).canAttachOrDeleteFilesInOwnTextMessages(message.isComment()));
    return Permission::denied(QStringLiteral("The requester user is not the owner of this attachment"));
}

Permission UploadAttachmentPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 attachmentId)
{
    const Attachment attachment = watcher->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull())
        return Permission::denied(EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId));
    const TextMessage message = findTextMessage(watcher->engine(), attachment.textMessageId());
    if (message.isNull())
        return Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(attachment.textMessageId()));
    const RoomPermissions permissions = roomPermissions(watcher, attachment.roomId());
    const bool isComment = message.isComment();
    // One of the two permissions is enough. Attachments on existing messages depend on the first
    // and those sent with a new message on the second, and this rule accepts either without
    // telling the cases apart.
    if (permissions.canAttachOrDeleteFilesInOwnTextMessages(isComment) == PermissionState::Granted
        || permissions.canSendFilesIntoRoom(isComment) == PermissionState::Granted)
        return Permission::granted();
    return Permission::denied();
}
