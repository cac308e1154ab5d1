#pragma once

// Rules about the content of rooms: posting, editing and deleting messages, discussions,
// issues and meetings, reactions, read receipts and attachments.

#include "PermissionStateWatchers.h"
#include "PermissionWatcher.h"
#include "TextMessageType.h"
#include "prime/FlatSet.h"

class TextMessage;

class CreateMeetingsPermissionWatcher : public PermissionWatcher
{
public:
    CreateMeetingsPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 requesterUserId, Engine *engine,
                                    QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
};

class UiCanSeeWhoReadTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    UiCanSeeWhoReadTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 requesterUserId,
                                                Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
};

class CreateAttachmentWithNewTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    CreateAttachmentWithNewTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 requesterUserId,
                                                        Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
};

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

class DeleteTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    DeleteTextMessagePermissionWatcher(qint64 textMessageId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};

class OpenDiscussionPermissionWatcher : public PermissionWatcher
{
public:
    OpenDiscussionPermissionWatcher(qint64 textMessageId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};

class SetIssuePropertyPermissionWatcher : public PermissionWatcher
{
public:
    SetIssuePropertyPermissionWatcher(qint64 textMessageId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};

class SetTextMessageUserReactionPermissionWatcher : public PermissionWatcher
{
public:
    SetTextMessageUserReactionPermissionWatcher(qint64 textMessageId, qint64 requesterUserId, Engine *engine,
                                                QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
};

class CreateAttachmentForExistingTextMessagePermissionWatcher : public PermissionWatcher
{
public:
    CreateAttachmentForExistingTextMessagePermissionWatcher(qint64 textMessageId, qint64 requesterUserId,
                                                            Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_textMessageId;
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

class RenameOrDeleteAttachmentPermissionWatcher : public PermissionWatcher
{
public:
    RenameOrDeleteAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId, Engine *engine,
                                              QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_attachmentId;
};

class UploadAttachmentPermissionWatcher : public PermissionWatcher
{
public:
    UploadAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_attachmentId;
};
