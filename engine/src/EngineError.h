#pragma once

#include <QString>

// The texts the engines and their callers log when an entity they name is missing,
// or one they create exists.
class EngineError
{
public:
    EngineError() = delete;

    static QString msgUserNotFoundByUserId(qint64 userId);
    static QString msgRoomNotFoundByRoomId(qint64 roomId);
    static QString msgUserToRoomRelationNotFound(qint64 userId, qint64 roomId);
    static QString msgTextMessageNotFoundByTextMessageId(qint64 textMessageId);
    static QString msgTextMessageAlreadyExistsWithTextMessageId(qint64 textMessageId);
    static QString msgTopLevelTextMessageExpectedByTextMessageId(qint64 textMessageId);
    static QString msgAttachmentNotFoundByAttachmentId(qint64 attachmentId);
    static QString msgAttachmentUploadTaskNotFoundByAttachmentId(qint64 attachmentId);
    static QString msgAttachmentDownloadTaskNotFoundByAttachmentId(qint64 attachmentId);
};
