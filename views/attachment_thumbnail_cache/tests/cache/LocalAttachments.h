/*
 * Places an attachment record directly in a profile's engine and builds changed copies of such a
 * record for a later update. Both work on plain values, and the second leaves storing its result
 * to the caller.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

#include "testkit/ClientProfile.h"

// Attachments known to one profile's engine only, hung on the last message of a stored
// room: for what needs odd names or sizes and no transfer.
inline Attachment createLocalAttachment(testkit::ClientProfile &client, qint64 roomId, qint64 attachmentId,
                                        const QString &fileName, qint64 fileSize,
                                        AttachmentState state = AttachmentState::ReadyForDownloadFromServerToClient,
                                        bool hasThumbnail = false)
{
    // The attachment takes its message id from here, so the room needs a stored message
    // beforehand.
    const TextMessage message = client.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
    const Attachment attachment(attachmentId, message.textMessageId(), roomId, state, fileName, fileSize,
                                QByteArray(20, 'c'), AttachmentProperties(hasThumbnail), 1, 1);
    client.engine()->attachmentEngine()->createAttachment(attachment, false);
    // Returns what the engine holds, not the value built above.
    return client.engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
}

inline Attachment withChanges(const Attachment &a, const QString &fileName, bool hasThumbnail)
{
    // Id, state and size stay the same; the modification time moves on by 1 ms, so the copy counts
    // as later than its source.
    return Attachment(a.attachmentId(), a.textMessageId(), a.roomId(), a.attachmentState(), fileName, a.fileSize(),
                      a.fileChecksum(), AttachmentProperties(hasThumbnail), a.createdUtcMillis(),
                      a.lastModifiedUtcMillis() + 1);
}
