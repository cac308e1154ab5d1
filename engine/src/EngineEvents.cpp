#include "EngineEvents.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString UserDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    helper.append(QStringLiteral("m_deletedAttachmentIds.size()"), QString::number(m_deletedAttachmentIds.size()));
    helper.append(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return helper.toString();
}

QString UserPictureChangedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    return helper.toString();
}

QString UserPictureDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    return helper.toString();
}

QString RoomCreatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    return helper.toString();
}

QString RoomUpdatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    return helper.toString();
}

QString RoomDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    helper.append(QStringLiteral("m_deletedAttachmentIds.size()"), QString::number(m_deletedAttachmentIds.size()));
    helper.append(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return helper.toString();
}

QString RoomPictureUpdatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    return helper.toString();
}

QString RoomPictureDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    return helper.toString();
}

QString ChatHistoryClearedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    helper.append(QStringLiteral("m_deletedAttachmentIds.size()"), QString::number(m_deletedAttachmentIds.size()));
    helper.append(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return helper.toString();
}

QString UserToRoomRelationCreatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    return helper.toString();
}

QString UserToRoomRelationUpdatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    return helper.toString();
}

QString UserToRoomRelationDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    helper.append(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return helper.toString();
}

QString TextMessagesCreatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_textMessages.toString()"), m_textMessages.toString());
    helper.append(QStringLiteral("m_isNewlyCreated"), m_isNewlyCreated);
    return helper.toString();
}

QString TextMessagesUpdatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_textMessages.toString()"), m_textMessages.toString());
    helper.append(QStringLiteral("m_oldTextMessages.toString()"), m_oldTextMessages.toString());
    return helper.toString();
}

QString AttachmentUploadTaskCreatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_attachmentUploadTask.toString()"), m_attachmentUploadTask.toString());
    helper.append(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
    return helper.toString();
}

QString AttachmentUploadTaskUpdatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_attachmentUploadTask.toString()"), m_attachmentUploadTask.toString());
    helper.append(QStringLiteral("m_oldAttachmentUploadTask.toString()"), m_oldAttachmentUploadTask.toString());
    return helper.toString();
}

QString AttachmentUploadTaskDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_deletedAttachmentUploadTask.toString()"), m_deletedAttachmentUploadTask.toString());
    return helper.toString();
}

QString AttachmentDownloadTaskCreatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_attachmentDownloadTask.toString()"), m_attachmentDownloadTask.toString());
    helper.append(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
    return helper.toString();
}

QString AttachmentDownloadTaskUpdatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_attachmentDownloadTask.toString()"), m_attachmentDownloadTask.toString());
    helper.append(QStringLiteral("m_oldAttachmentDownloadTask.toString()"), m_oldAttachmentDownloadTask.toString());
    return helper.toString();
}

QString AttachmentDownloadTaskDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(
        QStringLiteral("m_deletedAttachmentDownloadTask.toString()"), m_deletedAttachmentDownloadTask.toString());
    return helper.toString();
}

QString LocalDataItemCreatedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_localDataItem.toString()"), m_localDataItem.toString());
    return helper.toString();
}

QString LocalDataItemDeletedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_localDataItem.toString()"), m_localDataItem.toString());
    return helper.toString();
}

QString ServerPropertyChangedEngineEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_serverProperty.toString()"), m_serverProperty.toString());
    helper.append(QStringLiteral("m_oldServerProperty.toString()"), m_oldServerProperty.toString());
    return helper.toString();
}
