#pragma once

#include "Attachment.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testkit {

class ClientProfile;

// Files shared between two logged-in client profiles through the server, the way the
// client shares them: a message of the uploader, its attachments uploaded by the
// controller, and the viewer's engine told of them by the server.

// The id of the stored room of that name, or -1.
qint64 roomIdByName(const ClientProfile &client, const QString &roomName);

// Posts a plain-text message into the room and waits until `viewer` stores it; its id,
// or -1 after the time-out.
qint64 postTextMessage(ClientProfile &author, qint64 roomId, const QString &text, ClientProfile &viewer,
                       int timeoutMs = 30000);

// Uploads the files as attachments of the author's message and waits until `viewer`
// stores each one ready for download; they are returned in the order of `paths`, or an
// empty list after the time-out.
QList<Attachment> uploadAttachments(ClientProfile &author, qint64 textMessageId, const QStringList &paths,
                                    ClientProfile &viewer, int timeoutMs = 120000);

// Gives the server a thumbnail of the uploader's attachment and waits until `viewer`
// stores the attachment with its thumbnail flag set; the flag may have been set before.
bool setAttachmentThumbnail(ClientProfile &uploader, qint64 attachmentId, const QByteArray &imageData,
                            ClientProfile &viewer, int timeoutMs = 30000);

// The viewer's stored attachment, waiting until `condition` holds for it; a null
// attachment after the time-out.
template <typename Condition>
Attachment waitForAttachment(const ClientProfile &viewer, qint64 attachmentId, Condition condition,
                             int timeoutMs = 30000);

Attachment findAttachment(const ClientProfile &client, qint64 attachmentId);

// An attachment known to the client's engine only, on the last message of a stored room:
// for odd names, sizes and states without a transfer. Null when the engine refused it.
Attachment storeLocalAttachment(ClientProfile &client, qint64 roomId, qint64 attachmentId, const QString &fileName,
                                qint64 fileSize,
                                AttachmentState state = AttachmentState::ReadyForDownloadFromServerToClient,
                                bool hasThumbnail = false);
// The attachment with another name and thumbnail flag, modified a millisecond later.
Attachment withNameAndThumbnailFlag(const Attachment &attachment, const QString &fileName, bool hasThumbnail);

} // namespace testkit

#include "testkit/EventLoopWait.h"

template <typename Condition>
Attachment testkit::waitForAttachment(const ClientProfile &viewer, qint64 attachmentId, Condition condition,
                                      int timeoutMs)
{
    Attachment found;
    const bool ok = waitUntil(
        [&] {
            found = findAttachment(viewer, attachmentId);
            return !found.isNull() && condition(found);
        },
        timeoutMs);
    return ok ? found : Attachment();
}
