/*
 * Passes messages, files and thumbnails from one client profile to another through the server, and
 * polls the receiving engine until they are stored there. A test usually finds the room, posts a
 * message, then attaches files to the id it got back. Waiting goes through waitUntil, and a
 * time-out comes back as -1, an empty list or false, not as an exception. Local attachments skip
 * the server and are written straight into one client's engine.
 */
#include "testkit/AttachmentUploads.h"

#include "AttachmentEngine.h"
#include "Controller.h"
#include "Engine.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "core/Request.h"
#include "text_message/create/CreateTextMessageRequest.h"

#include "testkit/ClientProfile.h"
#include "testkit/EventLoopWait.h"

#include <QFileInfo>

namespace csp = client_server_protocol;

namespace testkit {

// Names are compared exactly, and the first match in the engine's list wins.
qint64 roomIdByName(const ClientProfile &client, const QString &roomName)
{
    for (const Room &room : client.engine()->roomEngine()->allRooms()) {
        if (room.roomName() == roomName)
            return room.roomId();
    }
    return -1;
}

qint64 postTextMessage(ClientProfile &author, qint64 roomId, const QString &text, ClientProfile &viewer,
                       int timeoutMs)
{
    const auto lastId = [roomId](const ClientProfile &client) {
        return client.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId).textMessageId();
    };
    // Starts from the newer of the two clients' last ids. With the author at 7 and the viewer at
    // 5, only an id above 7 counts, so a viewer catching up on an old message of the same text
    // does not end the wait.
    const qint64 before = qMax(lastId(author), lastId(viewer));
    author.network()->sendSystemTriggeredRequest(csp::CreateTextMessageRequest(
        csp::Request::nextRequestId(), roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
        QByteArray()));
    qint64 id = -1;
    // A new message, not an earlier one of the same text.
    const auto isStored = [&](const ClientProfile &client) {
        // Only the room's last message is examined, so nothing else may be posted there during the
        // wait.
        const TextMessage last = client.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
        if (last.isNull() || last.textMessageId() <= before || last.text() != text)
            return false;
        id = last.textMessageId();
        return true;
    };
    if (!waitUntil([&] { return isStored(author) && isStored(viewer); }, timeoutMs))
        return -1;
    return id;
}

Attachment findAttachment(const ClientProfile &client, qint64 attachmentId)
{
    return client.engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
}

// The room needs a stored message to carry the attachment. The result is read back from the
// engine, not returned from the value built here, so it shows what was really stored.
Attachment storeLocalAttachment(ClientProfile &client, qint64 roomId, qint64 attachmentId, const QString &fileName,
                                qint64 fileSize, AttachmentState state, bool hasThumbnail)
{
    const TextMessage message = client.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
    client.engine()->attachmentEngine()->createAttachment(
        Attachment(attachmentId, message.textMessageId(), roomId, state, fileName, fileSize, QByteArray(20, 'c'),
                   AttachmentProperties(hasThumbnail), 1, 1),
        false);
    return findAttachment(client, attachmentId);
}

Attachment withNameAndThumbnailFlag(const Attachment &a, const QString &fileName, bool hasThumbnail)
{
    // The id is kept, so the copy stands for a later state of the same attachment: a last-modified
    // time of 1 becomes 2.
    return Attachment(a.attachmentId(), a.textMessageId(), a.roomId(), a.attachmentState(), fileName, a.fileSize(),
                      a.fileChecksum(), AttachmentProperties(hasThumbnail), a.createdUtcMillis(),
                      a.lastModifiedUtcMillis() + 1);
}

QList<Attachment> uploadAttachments(ClientProfile &author, qint64 textMessageId, const QStringList &paths,
                                    ClientProfile &viewer, int timeoutMs)
{
    author.controller()->startAttachFilesWorkflow(textMessageId, paths);
    QList<Attachment> found;
    const bool ok = waitUntil(
        [&] {
            // The condition runs many times, so each poll starts afresh; otherwise one file seen
            // in two polls would count as two.
            found.clear();
            const AttachmentSet stored = viewer.engine()->attachmentEngine()->attachmentsByTextMessageId(textMessageId);
            for (const QString &path : paths) {
                const QString name = QFileInfo(path).fileName();
                // Files are matched by name alone, so the paths need distinct file names. The
                // break takes at most one match per path, which keeps the size comparison below
                // valid.
                for (const Attachment &attachment : stored) {
                    if (attachment.fileName() == name
                        && attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient) {
                        found.append(attachment);
                        break;
                    }
                }
            }
            return found.size() == paths.size();
        },
        timeoutMs);
    return ok ? found : QList<Attachment>();
}

bool setAttachmentThumbnail(ClientProfile &uploader, qint64 attachmentId, const QByteArray &imageData,
                            ClientProfile &viewer, int timeoutMs)
{
    bool answered = false;
    RequestWatcher *watcher = uploader.network()->sendSystemTriggeredRequest(
        csp::SetAttachmentThumbnailRequest(csp::Request::nextRequestId(), attachmentId, imageData));
    // Declared after answered and so destroyed before it: this cuts the connection on return, and
    // a late response cannot write to a dead local.
    QObject context;
    QObject::connect(watcher, &RequestWatcher::response, &context, [&](const csp::Response &response) {
        answered = !response.error().hasError();
    });
    // An error response leaves answered false and so ends in the time-out. Each of the two waits
    // has the full timeoutMs, so the call may take twice that long.
    return waitUntil([&] { return answered; }, timeoutMs)
        && !waitForAttachment(viewer, attachmentId,
                              [](const Attachment &a) { return a.properties().hasThumbnail(); }, timeoutMs)
                .isNull();
}

} // namespace testkit
