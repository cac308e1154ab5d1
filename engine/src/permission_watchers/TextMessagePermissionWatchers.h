#pragma once

// Rules about the content of rooms: posting, editing and deleting messages, discussions,
// issues and meetings, reactions, read receipts and attachments.

#include "PermissionStateWatchers.h"
#include "PermissionWatcher.h"
#include "RulePermissionWatcher.h"
#include "TextMessageType.h"
#include "prime/FlatSet.h"

// One line per rule decided by the arguments alone: the watcher, then the types of what
// it is asked about (its constructor takes these, then the requester, the engine and the
// parent); each watcher's static rule() is in the source file.
#define OMBRIX_TEXT_MESSAGE_PERMISSION_WATCHERS(X)                                                                     \
    X(CreateMeetingsPermissionWatcher, qint64, bool)                                                                   \
    X(UiCanSeeWhoReadTextMessagePermissionWatcher, qint64, bool)                                                       \
    X(CreateAttachmentWithNewTextMessagePermissionWatcher, qint64, bool)                                               \
    X(DeleteTextMessagePermissionWatcher, qint64)                                                                      \
    X(OpenDiscussionPermissionWatcher, qint64)                                                                         \
    X(SetIssuePropertyPermissionWatcher, qint64)                                                                       \
    X(SetTextMessageUserReactionPermissionWatcher, qint64)                                                             \
    X(CreateAttachmentForExistingTextMessagePermissionWatcher, qint64)                                                 \
    X(RenameOrDeleteAttachmentPermissionWatcher, qint64)                                                               \
    X(UploadAttachmentPermissionWatcher, qint64)

OMBRIX_TEXT_MESSAGE_PERMISSION_WATCHERS(OMBRIX_RULE_PERMISSION_WATCHER)

class TextMessage;

class CreateTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, const TextMessageType &textMessageType,
                                       qint64 requesterUserId, Engine *engine, QObject *parent);
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 requesterUserId, Engine *engine,
                                       QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    // The kind of message asked about.
    const TextMessageType &textMessageType() const { return m_textMessageType; }

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
    TextMessageType m_textMessageType;
};

class UpdateTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    // Editing the message.
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, qint64 requesterUserId, Engine *engine, QObject *parent);
    // Changing its type.
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, const TextMessageType &newTextMessageType,
                                       qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
    bool m_hasNewTextMessageType;
    TextMessageType m_newTextMessageType;
};

class DownloadAttachmentPermissionWatcher : public PermissionWatcher
{
public:
    DownloadAttachmentPermissionWatcher(const FlatSet<qint64> &attachmentIds, qint64 requesterUserId, Engine *engine,
                                        QObject *parent);
    DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
    Permission determinePermission(qint64 attachmentId) const;

private:
    FlatSet<qint64> m_attachmentIds;
};

