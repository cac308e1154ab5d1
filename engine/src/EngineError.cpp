/*
 * Builds the message texts from a fixed English prefix and the ids concerned. Texts with a single
 * id go through one helper, while the relation text joins its two ids itself and ends in the same
 * full stop. The functions only return the text; logging it is up to the caller.
 */
#include "EngineError.h"

namespace {

// The prefix is read as Latin-1 and must bring its own "=": "Room not found by roomId=" with 42
// gives "Room not found by roomId=42."
QString withId(const char *prefix, qint64 id)
{
    return QLatin1String(prefix) + QString::number(id) + QLatin1Char('.');
}

} // namespace

QString EngineError::msgUserNotFoundByUserId(qint64 userId)
{
    return withId("User not found by userId=", userId);
}

QString EngineError::msgRoomNotFoundByRoomId(qint64 roomId)
{
    return withId("Room not found by roomId=", roomId);
}

QString EngineError::msgUserToRoomRelationNotFound(qint64 userId, qint64 roomId)
{
    // For user 5 and room 8: "UserToRoomRelation not found by userId=5 and roomId=8."
    return QStringLiteral("UserToRoomRelation not found by userId=") + QString::number(userId)
        + QStringLiteral(" and roomId=") + QString::number(roomId) + QLatin1Char('.');
}

QString EngineError::msgTextMessageNotFoundByTextMessageId(qint64 textMessageId)
{
    return withId("TextMessage not found by textMessageId=", textMessageId);
}

QString EngineError::msgTextMessageAlreadyExistsWithTextMessageId(qint64 textMessageId)
{
    return withId("TextMessage already exists with textMessageId=", textMessageId);
}

QString EngineError::msgTopLevelTextMessageExpectedByTextMessageId(qint64 textMessageId)
{
    return withId("Top level TextMessage expected by textMessageId=", textMessageId);
}

QString EngineError::msgAttachmentNotFoundByAttachmentId(qint64 attachmentId)
{
    return withId("Attachment not found by attachmentId=", attachmentId);
}

QString EngineError::msgAttachmentUploadTaskNotFoundByAttachmentId(qint64 attachmentId)
{
    return withId("AttachmentUploadTask not found by attachmentId=", attachmentId);
}

QString EngineError::msgAttachmentDownloadTaskNotFoundByAttachmentId(qint64 attachmentId)
{
    return withId("AttachmentDownloadTask not found by attachmentId=", attachmentId);
}
