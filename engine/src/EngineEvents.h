#pragma once

// Every engine event class; one per type of EngineEventType that is ever emitted.

#include "EngineEvent.h"

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "LocalDataItem.h"
#include "ServerProperty.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "User.h"
#include "prime/FlatSet.h"

class UserCreatedEngineEvent : public EngineEvent
{
public:
    explicit UserCreatedEngineEvent(qint64 userId)
        : EngineEvent(EngineEventType::UserCreated)
        , m_userId(userId)
    {
    }

    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId;
};

class UserUpdatedEngineEvent : public EngineEvent
{
public:
    UserUpdatedEngineEvent(const User &user, const User &oldUser)
        : EngineEvent(EngineEventType::UserUpdated)
        , m_user(user)
        , m_oldUser(oldUser)
    {
    }

    const User &user() const { return m_user; }
    const User &oldUser() const { return m_oldUser; }

private:
    User m_user;
    User m_oldUser;
};

class UserDeletedEngineEvent : public EngineEvent
{
public:
    UserDeletedEngineEvent(
        qint64 userId, const FlatSet<qint64> &deletedAttachmentIds, const FlatSet<qint64> &usersToNotify)
        : EngineEvent(EngineEventType::UserDeleted)
        , m_userId(userId)
        , m_deletedAttachmentIds(deletedAttachmentIds)
        , m_usersToNotify(usersToNotify)
    {
    }

    qint64 userId() const { return m_userId; }
    const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
    const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_userId;
    FlatSet<qint64> m_deletedAttachmentIds;
    FlatSet<qint64> m_usersToNotify;
};

class UserPictureChangedEngineEvent : public EngineEvent
{
public:
    explicit UserPictureChangedEngineEvent(qint64 userId)
        : EngineEvent(EngineEventType::UserPictureChanged)
        , m_userId(userId)
    {
    }

    qint64 userId() const { return m_userId; }

    QString toString() const override;

private:
    qint64 m_userId;
};

class UserPictureDeletedEngineEvent : public EngineEvent
{
public:
    explicit UserPictureDeletedEngineEvent(qint64 userId)
        : EngineEvent(EngineEventType::UserPictureDeleted)
        , m_userId(userId)
    {
    }

    qint64 userId() const { return m_userId; }

    QString toString() const override;

private:
    qint64 m_userId;
};

class RoomCreatedEngineEvent : public EngineEvent
{
public:
    explicit RoomCreatedEngineEvent(qint64 roomId)
        : EngineEvent(EngineEventType::RoomCreated)
        , m_roomId(roomId)
    {
    }

    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_roomId;
};

class RoomUpdatedEngineEvent : public EngineEvent
{
public:
    explicit RoomUpdatedEngineEvent(qint64 roomId)
        : EngineEvent(EngineEventType::RoomUpdated)
        , m_roomId(roomId)
    {
    }

    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_roomId;
};

class RoomDeletedEngineEvent : public EngineEvent
{
public:
    RoomDeletedEngineEvent(
        qint64 roomId, const FlatSet<qint64> &deletedAttachmentIds, const FlatSet<qint64> &usersToNotify)
        : EngineEvent(EngineEventType::RoomDeleted)
        , m_roomId(roomId)
        , m_deletedAttachmentIds(deletedAttachmentIds)
        , m_usersToNotify(usersToNotify)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
    const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_roomId;
    FlatSet<qint64> m_deletedAttachmentIds;
    FlatSet<qint64> m_usersToNotify;
};

class RoomPictureUpdatedEngineEvent : public EngineEvent
{
public:
    explicit RoomPictureUpdatedEngineEvent(qint64 roomId)
        : EngineEvent(EngineEventType::RoomPictureUpdated)
        , m_roomId(roomId)
    {
    }

    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_roomId;
};

class RoomPictureDeletedEngineEvent : public EngineEvent
{
public:
    explicit RoomPictureDeletedEngineEvent(qint64 roomId)
        : EngineEvent(EngineEventType::RoomPictureDeleted)
        , m_roomId(roomId)
    {
    }

    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_roomId;
};

class ChatHistoryClearedEngineEvent : public EngineEvent
{
public:
    ChatHistoryClearedEngineEvent(
        qint64 roomId, const FlatSet<qint64> &deletedAttachmentIds, const FlatSet<qint64> &usersToNotify)
        : EngineEvent(EngineEventType::ChatHistoryCleared)
        , m_roomId(roomId)
        , m_deletedAttachmentIds(deletedAttachmentIds)
        , m_usersToNotify(usersToNotify)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
    const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_roomId;
    FlatSet<qint64> m_deletedAttachmentIds;
    FlatSet<qint64> m_usersToNotify;
};

class UserToRoomRelationCreatedEngineEvent : public EngineEvent
{
public:
    UserToRoomRelationCreatedEngineEvent(qint64 userId, qint64 roomId)
        : EngineEvent(EngineEventType::UserToRoomRelationCreated)
        , m_userId(userId)
        , m_roomId(roomId)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
};

class UserToRoomRelationUpdatedEngineEvent : public EngineEvent
{
public:
    UserToRoomRelationUpdatedEngineEvent(qint64 userId, qint64 roomId)
        : EngineEvent(EngineEventType::UserToRoomRelationUpdated)
        , m_userId(userId)
        , m_roomId(roomId)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    QString toString() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
};

class UserToRoomRelationDeletedEngineEvent : public EngineEvent
{
public:
    UserToRoomRelationDeletedEngineEvent(qint64 userId, qint64 roomId, const FlatSet<qint64> &usersToNotify)
        : EngineEvent(EngineEventType::UserToRoomRelationDeleted)
        , m_userId(userId)
        , m_roomId(roomId)
        , m_usersToNotify(usersToNotify)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    FlatSet<qint64> m_usersToNotify;
};

class TextMessagesCreatedEngineEvent : public EngineEvent
{
public:
    TextMessagesCreatedEngineEvent(const TextMessageSet &textMessages, bool isNewlyCreated)
        : EngineEvent(EngineEventType::TextMessagesCreated)
        , m_textMessages(textMessages)
        , m_isNewlyCreated(isNewlyCreated)
    {
    }

    const TextMessageSet &textMessages() const { return m_textMessages; }
    bool isNewlyCreated() const { return m_isNewlyCreated; }

    QString toString() const override;

private:
    TextMessageSet m_textMessages;
    bool m_isNewlyCreated;
};

class TextMessagesUpdatedEngineEvent : public EngineEvent
{
public:
    TextMessagesUpdatedEngineEvent(const TextMessageSet &textMessages, const TextMessageSet &oldTextMessages)
        : EngineEvent(EngineEventType::TextMessagesUpdated)
        , m_textMessages(textMessages)
        , m_oldTextMessages(oldTextMessages)
    {
    }

    const TextMessageSet &textMessages() const { return m_textMessages; }
    const TextMessageSet &oldTextMessages() const { return m_oldTextMessages; }

    QString toString() const override;

private:
    TextMessageSet m_textMessages;
    TextMessageSet m_oldTextMessages;
};

class TextMessageDeletedEngineEvent : public EngineEvent
{
public:
    explicit TextMessageDeletedEngineEvent(const TextMessage &deletedTextMessage)
        : EngineEvent(EngineEventType::TextMessageDeleted)
        , m_deletedTextMessage(deletedTextMessage)
    {
    }

    const TextMessage &deletedTextMessage() const { return m_deletedTextMessage; }

private:
    TextMessage m_deletedTextMessage;
};

class AttachmentCreatedEngineEvent : public EngineEvent
{
public:
    AttachmentCreatedEngineEvent(const Attachment &attachment, bool isNewlyCreated)
        : EngineEvent(EngineEventType::AttachmentCreated)
        , m_attachment(attachment)
        , m_isNewlyCreated(isNewlyCreated)
    {
    }

    const Attachment &attachment() const { return m_attachment; }
    bool isNewlyCreated() const { return m_isNewlyCreated; }

private:
    Attachment m_attachment;
    bool m_isNewlyCreated;
};

class AttachmentUpdatedEngineEvent : public EngineEvent
{
public:
    AttachmentUpdatedEngineEvent(const Attachment &attachment, const Attachment &oldAttachment)
        : EngineEvent(EngineEventType::AttachmentUpdated)
        , m_attachment(attachment)
        , m_oldAttachment(oldAttachment)
    {
    }

    const Attachment &attachment() const { return m_attachment; }
    const Attachment &oldAttachment() const { return m_oldAttachment; }

private:
    Attachment m_attachment;
    Attachment m_oldAttachment;
};

class AttachmentDeletedEngineEvent : public EngineEvent
{
public:
    AttachmentDeletedEngineEvent(qint64 attachmentId, qint64 textMessageId)
        : EngineEvent(EngineEventType::AttachmentDeleted)
        , m_attachmentId(attachmentId)
        , m_textMessageId(textMessageId)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 textMessageId() const { return m_textMessageId; }

private:
    qint64 m_attachmentId;
    qint64 m_textMessageId;
};

class AttachmentUploadTaskCreatedEngineEvent : public EngineEvent
{
public:
    AttachmentUploadTaskCreatedEngineEvent(
        const AttachmentUploadTask &attachmentUploadTask, const Attachment &attachment)
        : EngineEvent(EngineEventType::AttachmentUploadTaskCreated)
        , m_attachmentUploadTask(attachmentUploadTask)
        , m_attachment(attachment)
    {
    }

    const AttachmentUploadTask &attachmentUploadTask() const { return m_attachmentUploadTask; }
    const Attachment &attachment() const { return m_attachment; }

    QString toString() const override;

private:
    AttachmentUploadTask m_attachmentUploadTask;
    Attachment m_attachment;
};

class AttachmentUploadTaskUpdatedEngineEvent : public EngineEvent
{
public:
    AttachmentUploadTaskUpdatedEngineEvent(
        const AttachmentUploadTask &attachmentUploadTask, const AttachmentUploadTask &oldAttachmentUploadTask)
        : EngineEvent(EngineEventType::AttachmentUploadTaskUpdated)
        , m_attachmentUploadTask(attachmentUploadTask)
        , m_oldAttachmentUploadTask(oldAttachmentUploadTask)
    {
    }

    const AttachmentUploadTask &attachmentUploadTask() const { return m_attachmentUploadTask; }
    const AttachmentUploadTask &oldAttachmentUploadTask() const { return m_oldAttachmentUploadTask; }

    QString toString() const override;

private:
    AttachmentUploadTask m_attachmentUploadTask;
    AttachmentUploadTask m_oldAttachmentUploadTask;
};

class AttachmentUploadTaskDeletedEngineEvent : public EngineEvent
{
public:
    explicit AttachmentUploadTaskDeletedEngineEvent(const AttachmentUploadTask &deletedAttachmentUploadTask)
        : EngineEvent(EngineEventType::AttachmentUploadTaskDeleted)
        , m_deletedAttachmentUploadTask(deletedAttachmentUploadTask)
    {
    }

    const AttachmentUploadTask &deletedAttachmentUploadTask() const { return m_deletedAttachmentUploadTask; }

    QString toString() const override;

private:
    AttachmentUploadTask m_deletedAttachmentUploadTask;
};

class AttachmentDownloadTaskCreatedEngineEvent : public EngineEvent
{
public:
    AttachmentDownloadTaskCreatedEngineEvent(
        const AttachmentDownloadTask &attachmentDownloadTask, const Attachment &attachment)
        : EngineEvent(EngineEventType::AttachmentDownloadTaskCreated)
        , m_attachmentDownloadTask(attachmentDownloadTask)
        , m_attachment(attachment)
    {
    }

    const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }
    const Attachment &attachment() const { return m_attachment; }

    QString toString() const override;

private:
    AttachmentDownloadTask m_attachmentDownloadTask;
    Attachment m_attachment;
};

class AttachmentDownloadTaskUpdatedEngineEvent : public EngineEvent
{
public:
    AttachmentDownloadTaskUpdatedEngineEvent(
        const AttachmentDownloadTask &attachmentDownloadTask, const AttachmentDownloadTask &oldAttachmentDownloadTask)
        : EngineEvent(EngineEventType::AttachmentDownloadTaskUpdated)
        , m_attachmentDownloadTask(attachmentDownloadTask)
        , m_oldAttachmentDownloadTask(oldAttachmentDownloadTask)
    {
    }

    const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }
    const AttachmentDownloadTask &oldAttachmentDownloadTask() const { return m_oldAttachmentDownloadTask; }

    QString toString() const override;

private:
    AttachmentDownloadTask m_attachmentDownloadTask;
    AttachmentDownloadTask m_oldAttachmentDownloadTask;
};

class AttachmentDownloadTaskDeletedEngineEvent : public EngineEvent
{
public:
    explicit AttachmentDownloadTaskDeletedEngineEvent(const AttachmentDownloadTask &deletedAttachmentDownloadTask)
        : EngineEvent(EngineEventType::AttachmentDownloadTaskDeleted)
        , m_deletedAttachmentDownloadTask(deletedAttachmentDownloadTask)
    {
    }

    const AttachmentDownloadTask &deletedAttachmentDownloadTask() const { return m_deletedAttachmentDownloadTask; }

    QString toString() const override;

private:
    AttachmentDownloadTask m_deletedAttachmentDownloadTask;
};

class LocalDataItemCreatedEngineEvent : public EngineEvent
{
public:
    explicit LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem)
        : EngineEvent(EngineEventType::LocalDataItemCreated)
        , m_localDataItem(localDataItem)
    {
    }

    const LocalDataItem &localDataItem() const { return m_localDataItem; }

    QString toString() const override;

private:
    LocalDataItem m_localDataItem;
};

class LocalDataItemDeletedEngineEvent : public EngineEvent
{
public:
    explicit LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem)
        : EngineEvent(EngineEventType::LocalDataItemDeleted)
        , m_localDataItem(localDataItem)
    {
    }

    const LocalDataItem &localDataItem() const { return m_localDataItem; }

    QString toString() const override;

private:
    LocalDataItem m_localDataItem;
};

class ServerPropertyChangedEngineEvent : public EngineEvent
{
public:
    ServerPropertyChangedEngineEvent(const ServerProperty &serverProperty, const ServerProperty &oldServerProperty)
        : EngineEvent(EngineEventType::ServerPropertyChanged)
        , m_serverProperty(serverProperty)
        , m_oldServerProperty(oldServerProperty)
    {
    }

    const ServerProperty &serverProperty() const { return m_serverProperty; }
    const ServerProperty &oldServerProperty() const { return m_oldServerProperty; }

    QString toString() const override;

private:
    ServerProperty m_serverProperty;
    ServerProperty m_oldServerProperty;
};

class TextMessagesMarkedAsReadEngineEvent : public EngineEvent
{
public:
    explicit TextMessagesMarkedAsReadEngineEvent(qint64 userId)
        : EngineEvent(EngineEventType::TextMessagesMarkedAsRead)
        , m_userId(userId)
    {
    }

    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId;
};
