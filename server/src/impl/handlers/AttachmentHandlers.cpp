/*
 * Takes attachments from their creation through upload, checking and download to their deletion. A
 * new one is stored as Initial; the uploader's client reports that it is hashing, then gives the
 * SHA-1, which opens the upload, and appends chunks until the file has the announced size.
 * verifyUpload then hashes the file on a worker thread, and a match makes it ready for download.
 * Handlers check visibility and rights before they change anything, and room members are told of
 * stored changes. The file on disk records the upload's progress: its size is the offset of the
 * next chunk.
 */
#include "impl/handlers/AttachmentHandlers.h"

#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "attachment/update/RenameAttachmentRequest.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// The cast comes before the shift because 4 << 30 is 4294967296, which does not fit in an int.
constexpr qint64 MaxFileSize = qint64(4) << 30;
// Somewhat above the client's largest chunk, and within one frame.
constexpr qint64 MaxUploadChunkLength = 7 * 1024 * 1024 + 512 * 1024;
// This is 7 * 1024 * 1024. A request for more is cut down to it, not refused, so a client has to
// go on from the length it received.
constexpr int MaxDownloadChunkLength = 7340032;
constexpr qint64 MaxThumbnailSize = 1024 * 1024;
constexpr int MaxFileNameLength = 255;
constexpr int Sha1Length = 20;

// The name without any folder part, whichever separator the client's system uses.
QString plainFileName(const QString &name)
{
    // Both separators become a slash and the last section is kept: "C:\docs\a.txt" gives "a.txt",
    // while "docs/" gives an empty name, which the callers refuse. The file on disk goes by the
    // attachment's id, not by this name.
    QString plain = name;
    plain.replace(u'\\', u'/');
    plain = plain.section(u'/', -1).trimmed();
    // These two stand for folders, so they count as no name at all.
    if (plain == QLatin1String(".") || plain == QLatin1String(".."))
        return QString();
    return plain;
}

// A copy with the state, checksum, properties and name replaced. The ids and the announced size
// stay as they are, and so do both times: storeAndAnnounce is what moves the last-modified time
// on.
Attachment changed(const Attachment &a, AttachmentState state, const QByteArray &checksum,
                   const AttachmentProperties &properties, const QString &fileName)
{
    return Attachment(a.attachmentId(), a.textMessageId(), a.roomId(), state, fileName, a.fileSize(), checksum,
                      properties, a.createdUtcMillis(), a.lastModifiedUtcMillis());
}

Attachment withState(const Attachment &a, AttachmentState state)
{
    return changed(a, state, a.fileChecksum(), a.properties(), a.fileName());
}

// Stores the changed attachment with a later last-modified time and tells the room.
bool storeAndAnnounce(ServerCore &core, Attachment attachment)
{
    // The time grows by at least one even when the clock stands still or was set back: a stored
    // 1000 at a clock of 990 gives 1001, so a client comparing times sees the later version as
    // newer.
    attachment.setLastModifiedUtcMillis(qMax(core.nowUtcInMillis(), attachment.lastModifiedUtcMillis() + 1));
    // Nothing is announced after a failed update, so the room does not hear of a state that the
    // database does not hold.
    if (!core.database().updateAttachment(attachment))
        return false;
    core.sendToRoomMembers(attachment.roomId(), csp::AttachmentChangedEvent(attachment), -1);
    return true;
}

bool storeAndAnnounce(HandlerContext &context, const Attachment &attachment)
{
    return storeAndAnnounce(context.core, attachment);
}

// The attachment when it belongs to a room of the session's user; otherwise null, as if
// it did not exist.
Attachment visibleAttachment(HandlerContext &context, qint64 attachmentId)
{
    const Attachment attachment = context.core.database().findAttachment(attachmentId);
    if (attachment.isNull() || !context.core.isRoomMember(me(context), attachment.roomId()))
        return Attachment();
    return attachment;
}

// The author of the attachment's text message, who uploads its file.
bool isUploader(HandlerContext &context, const Attachment &attachment)
{
    // The attachment records no user of its own, so its uploader is found through the text message
    // it belongs to at this moment.
    return context.core.database().findTextMessage(attachment.textMessageId()).userId() == me(context);
}

bool isModerator(HandlerContext &context, qint64 roomId)
{
    return context.core.database()
        .relationsOfRooms(FlatSet<qint64>{roomId})
        .findByUserIdAndRoomId(me(context), roomId)
        .properties()
        .isModerator();
}

// The right to attach files to, or delete them from, the session user's own message: the
// edit-or-delete right and the attach-or-delete right of the message's thread. Active
// administrators and moderators of the room need neither.
bool mayChangeFilesOf(HandlerContext &context, const csp::Request &request, const TextMessage &message)
{
    // An administrator whose status is not Active does not pass here by that role, and goes on to
    // the room's permissions like an ordinary member.
    const User user = context.core.database().findUser(me(context));
    if ((user.isAdmin() && user.status() == UserStatus::Active) || isModerator(context, message.roomId()))
        return true;
    using Key = RoomPermissionKey;
    const bool inDiscussion = message.isComment();
    // The callers return without an answer of their own when this gives false, so the refusal is
    // left to requireRoomPermission. Because of the &&, the second right is not asked for once the
    // first is missing.
    return requireRoomPermission(context, request, message.roomId(),
                                 threadKey(inDiscussion, Key::CanEditOrDeleteOwnTextMessagesInMainThread,
                                           Key::CanEditOrDeleteOwnTextMessagesInDiscussion))
        && requireRoomPermission(context, request, message.roomId(),
                                 threadKey(inDiscussion, Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                                           Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion));
}

// The move's response carries its refusal: the request type has no generic error reply.
void refuseMove(HandlerContext &context, const csp::MoveAttachmentToAnotherTextMessageRequest &request,
                const QString &reason)
{
    logRefusal(context, request, reason);
    context.reply(csp::MoveAttachmentToAnotherTextMessageResponse(request.requestId(), csp::ResponseError(reason)));
}

// The uploader's attachment, or null after refusing the request.
Attachment uploaderAttachment(HandlerContext &context, const csp::Request &request, qint64 attachmentId)
{
    const Attachment attachment = visibleAttachment(context, attachmentId);
    if (attachment.isNull()) {
        refuseRequest(context, request, QStringLiteral("No attachment %1.").arg(attachmentId));
        return Attachment();
    }
    // A member of the room can see the attachment anyway, so this refusal may give the real
    // reason. Someone outside the room got the same text as for an unknown id above.
    if (!isUploader(context, attachment)) {
        refuseRequest(context, request, QStringLiteral("Only the author of the text message uploads its files."));
        return Attachment();
    }
    return attachment;
}

// -1 stands for no file and 0 for an empty one. handleAttachmentFileInfo tells the two apart,
// while handleAppendAttachmentChunk starts at offset 0 for both.
qint64 storedSize(HandlerContext &context, qint64 attachmentId)
{
    const QFileInfo info(attachmentFilePath(context.core, attachmentId));
    return info.exists() ? info.size() : -1;
}

// This runs on a worker thread, so it works from the path alone and touches neither the core nor
// the database. An empty result means that the file could not be read; it cannot be mistaken for a
// hash, which has 20 bytes.
QByteArray sha1OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// The whole file is there: check it against the SHA-1 the client gave. The hash runs
// off the server's thread, so that a large file holds up no other client.
void verifyUpload(ServerCore &serverCore, const Attachment &attachment)
{
    ServerCore *core = &serverCore;
    // The state has to be stored before the hash ends, because the code that takes the result
    // gives up when it finds another state. Attachments from resumeAttachmentVerifications are in
    // this state already and are not announced a second time.
    if (attachment.attachmentState() != AttachmentState::ChecksumVerificationOnServerSideInProgress)
        storeAndAnnounce(*core, withState(attachment, AttachmentState::ChecksumVerificationOnServerSideInProgress));
    const qint64 attachmentId = attachment.attachmentId();
    const QByteArray expected = attachment.fileChecksum();
    // The core owns the watcher, which therefore goes with it if a hash is still running. The core
    // is also the context of the connection, so the lambda runs on the core's thread, where it can
    // use the database and send events.
    auto *watcher = new QFutureWatcher<QByteArray>(core);
    QObject::connect(watcher, &QFutureWatcherBase::finished, core, [core, watcher, attachmentId, expected] {
        watcher->deleteLater();
        // Deleted, or given another checksum, while the hash ran: nothing to decide.
        const Attachment current = core->database().findAttachment(attachmentId);
        if (current.isNull()
            || current.attachmentState() != AttachmentState::ChecksumVerificationOnServerSideInProgress
            || current.fileChecksum() != expected)
            return;
        const QByteArray actual = watcher->result();
        // An unreadable file ends as Failed and a different hash as Mismatch; both lose the stored
        // file below. Only an equal hash leaves the ready state in place.
        AttachmentState outcome = AttachmentState::ReadyForDownloadFromServerToClient;
        if (actual.isEmpty())
            outcome = AttachmentState::ChecksumVerificationOnServerSideFailed;
        else if (actual != expected)
            outcome = AttachmentState::ChecksumVerificationOnServerSideMismatch;
        if (outcome != AttachmentState::ReadyForDownloadFromServerToClient) {
            qWarning().noquote() << "Upload of attachment" << attachmentId << "does not match its checksum";
            // A new upload starts from the beginning.
            QFile::remove(attachmentFilePath(*core, attachmentId));
        }
        // The new state is put on the row just read, not on the one from before the hash, so a
        // rename or a thumbnail that came in meanwhile is kept.
        storeAndAnnounce(*core, withState(current, outcome));
    });
    // The future is set after the connection is made. The other way round, the hash of a short
    // file could be finished before anything listens for it.
    watcher->setFuture(QtConcurrent::run(core->workerPool(), sha1OfFile, attachmentFilePath(*core, attachmentId)));
}

void answerChunk(HandlerContext &context, const csp::AppendAttachmentChunkRequest &request,
                 AppendAttachmentChunkError::Value error)
{
    context.reply(csp::AppendAttachmentChunkResponse(request.requestId(), request.attachmentId(), error));
}

} // namespace

// The path depends on the id alone, so renaming an attachment or moving it to another message
// leaves the file where it is.
QString attachmentFilePath(ServerCore &core, qint64 attachmentId)
{
    return QDir(core.options().dataFolder).filePath(QStringLiteral("attachments/%1").arg(attachmentId));
}

QString attachmentThumbnailPath(ServerCore &core, qint64 attachmentId)
{
    return QDir(core.options().dataFolder).filePath(QStringLiteral("attachments/%1.thumbnail").arg(attachmentId));
}

// The state is kept in the database but a running hash is not, so an attachment whose check was
// cut off by the end of the server would otherwise stay in this state. verifyUpload starts the
// hash again from the beginning of the file.
void resumeAttachmentVerifications(ServerCore &core)
{
    for (const Attachment &attachment :
         core.database().attachmentsInState(AttachmentState::ChecksumVerificationOnServerSideInProgress))
        verifyUpload(core, attachment);
}

// Either file may be missing, for an attachment with no upload or no thumbnail yet. QFile::remove
// then gives false, which does not matter here.
void removeAttachmentFiles(ServerCore &core, qint64 attachmentId)
{
    QFile::remove(attachmentFilePath(core, attachmentId));
    QFile::remove(attachmentThumbnailPath(core, attachmentId));
}

void handleCreateAttachment(HandlerContext &context, const csp::CreateAttachmentRequest &request)
{
    if (!requireMembership(context, request, request.roomId()))
        return;
    // Files sent into a room name no message: they go with the sender's newest message
    // there, which the client created just before.
    const TextMessage message = request.textMessageId() == -1
        ? context.core.database().lastTopLevelTextMessageOf(me(context), request.roomId())
        : context.core.database().findTextMessage(request.textMessageId());
    // This covers both ways of finding the message. The room has to match as well, because the
    // membership check above was made for the room named in the request, not for the message's
    // room.
    if (message.isNull() || message.roomId() != request.roomId() || message.userId() != me(context)) {
        refuseRequest(context, request, QStringLiteral("Files are attached only to one's own text messages."));
        return;
    }
    // Files sent with a new message need the right to send files into its thread.
    if (request.textMessageId() == -1
            ? !requireRoomPermission(context, request, message.roomId(),
                                     message.isComment() ? RoomPermissionKey::CanSendFilesIntoRoomInDiscussion
                                                         : RoomPermissionKey::CanSendFilesIntoRoomInMainThread)
            : !mayChangeFilesOf(context, request, message))
        return;
    const QString fileName = plainFileName(request.fileName());
    if (fileName.isEmpty() || fileName.size() > MaxFileNameLength) {
        refuseRequest(context, request, QStringLiteral("Invalid file name."));
        return;
    }
    // A size of 0 is accepted. The size announced here is the limit for the chunks later on, and
    // reaching it is what starts the check of the file.
    if (request.fileSize() < 0 || request.fileSize() > MaxFileSize) {
        refuseRequest(context, request, QStringLiteral("File size %1 is out of range.").arg(request.fileSize()));
        return;
    }
    const qint64 now = context.core.nowUtcInMillis();
    // The 0 is a placeholder for the id. The database gives the real one, or a negative number on
    // failure.
    const qint64 id = context.core.database().insertAttachment(
        Attachment(0, message.textMessageId(), message.roomId(), AttachmentState::Initial, fileName, request.fileSize(),
                   QByteArray(), AttachmentProperties(), now, now));
    // The row is read back so that the response and the event carry the attachment as it was
    // stored, with its id.
    const Attachment stored = id < 0 ? Attachment() : context.core.database().findAttachment(id);
    if (stored.isNull()) {
        refuseRequest(context, request, QStringLiteral("The attachment could not be stored."));
        return;
    }
    context.reply(csp::CreateAttachmentResponse(request.requestId(), stored));
    context.core.sendToRoomMembers(stored.roomId(), csp::AttachmentCreatedEvent(stored), -1);
}

void handleUpdateAttachmentState(HandlerContext &context, const csp::UpdateAttachmentStateRequest &request)
{
    const Attachment attachment = uploaderAttachment(context, request, request.attachmentId());
    if (attachment.isNull())
        return;
    // The client reports only its own part: hashing started, hashing or sending failed.
    const AttachmentState::Value from = attachment.attachmentState().value();
    const AttachmentState::Value to = request.attachmentState().value();
    // Initial to ChecksumCalculationOnClientSideInProgress is allowed, for example, but Initial to
    // UploadFromClientToServerFailed is not. The start of the upload is missing from these steps
    // because handleSetAttachmentFileChecksum sets it, and the states of the server's own check
    // are set by verifyUpload.
    const bool allowed = (to == AttachmentState::ChecksumCalculationOnClientSideInProgress
                          && (from == AttachmentState::Initial || from == to
                              || from == AttachmentState::ChecksumCalculationOnClientSideFailed))
        || (to == AttachmentState::ChecksumCalculationOnClientSideFailed
            && from == AttachmentState::ChecksumCalculationOnClientSideInProgress)
        || (to == AttachmentState::UploadFromClientToServerFailed
            && from == AttachmentState::UploadFromClientToServerInProgress);
    if (!allowed) {
        refuseRequest(context, request, QStringLiteral("State %1 cannot follow state %2.").arg(int(to)).arg(int(from)));
        return;
    }
    context.reply(csp::UpdateAttachmentStateResponse(request.requestId(), csp::ResponseError()));
    // A repeated report that hashing has started is answered as a success, but is neither stored
    // nor announced again.
    if (from != to)
        storeAndAnnounce(context, withState(attachment, request.attachmentState()));
}

void handleSetAttachmentFileChecksum(HandlerContext &context, const csp::SetAttachmentFileChecksumRequest &request)
{
    const Attachment attachment = uploaderAttachment(context, request, request.attachmentId());
    if (attachment.isNull())
        return;
    if (request.attachmentFileChecksum().size() != Sha1Length) {
        refuseRequest(context, request, QStringLiteral("A file checksum is a SHA-1 of 20 bytes."));
        return;
    }
    // The checksum is also taken after a reported failure, so a client whose second attempt worked
    // need not report the start of hashing again.
    const AttachmentState::Value state = attachment.attachmentState().value();
    if (state != AttachmentState::ChecksumCalculationOnClientSideInProgress
        && state != AttachmentState::ChecksumCalculationOnClientSideFailed) {
        refuseRequest(context, request, QStringLiteral("The checksum is not expected in state %1.").arg(int(state)));
        return;
    }
    // A file already standing under this id has to go before the upload opens. Chunk offsets are
    // compared with its size and chunks are appended to it, so old bytes would end up in front of
    // the new ones.
    QFile::remove(attachmentFilePath(context.core, attachment.attachmentId()));
    context.reply(csp::SetAttachmentFileChecksumResponse(request.requestId(), csp::ResponseError()));
    // The new state is what lets handleAppendAttachmentChunk take chunks, and the checksum stored
    // with it is what verifyUpload compares the finished file with.
    storeAndAnnounce(context, changed(attachment, AttachmentState::UploadFromClientToServerInProgress,
                                      request.attachmentFileChecksum(), attachment.properties(),
                                      attachment.fileName()));
}

void handleAttachmentFileInfo(HandlerContext &context, const csp::AttachmentFileInfoRequest &request)
{
    const Attachment attachment = visibleAttachment(context, request.attachmentId());
    const qint64 size = attachment.isNull() ? -1 : storedSize(context, attachment.attachmentId());
    // An attachment the user may not see and one without a file look the same here: no file, size
    // 0. For an upload that was broken off, the size is the offset at which the client goes on.
    context.reply(csp::AttachmentFileInfoResponse(request.requestId(), request.attachmentId(), size >= 0,
                                                  qMax<qint64>(0, size)));
}

void handleAppendAttachmentChunk(HandlerContext &context, const csp::AppendAttachmentChunkRequest &request)
{
    const Attachment attachment = visibleAttachment(context, request.attachmentId());
    if (attachment.isNull() || !isUploader(context, attachment)) {
        answerChunk(context, request, AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError);
        return;
    }
    // verifyUpload moves the state on once the file is complete, so a chunk that comes after the
    // last one ends here and cannot change the file while it is being hashed.
    if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress) {
        answerChunk(context, request, AppendAttachmentChunkError::WrongAttachmentStateError);
        return;
    }
    // Chunks come in order: each one starts where the stored file ends.
    const qint64 stored = qMax<qint64>(0, storedSize(context, attachment.attachmentId()));
    // With 1000 bytes stored, a chunk at offset 1000 fits. One sent again at offset 0 is refused
    // instead of being written a second time, and one at 2000 would leave a gap.
    if (request.chunkOffset() != stored) {
        answerChunk(context, request, AppendAttachmentChunkError::WrongChunkOffsetError);
        return;
    }
    const qint64 length = request.chunkData().size();
    // The second test keeps the file within its announced size: with 8 of 10 bytes stored, a chunk
    // of 3 would make 11 and is refused whole, not shortened.
    if (length > MaxUploadChunkLength || stored + length > attachment.fileSize()) {
        answerChunk(context, request, AppendAttachmentChunkError::ChunkDataTooLongError);
        return;
    }
    const QString path = attachmentFilePath(context.core, attachment.attachmentId());
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QFile buffers what is written, so a full disk may show only in flush. It is part of the test
    // so that the client is not told of success for bytes that did not reach the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(request.chunkData()) != length
        || !file.flush()) {
        qWarning().noquote() << "Cannot write attachment" << attachment.attachmentId() << ':' << file.errorString();
        file.close();
        // What was half written is cut off again, so the client can send the chunk anew.
        QFile::resize(path, stored);
        answerChunk(context, request, AppendAttachmentChunkError::FileWriteError);
        return;
    }
    file.close();
    answerChunk(context, request, AppendAttachmentChunkError::NoError);
    context.core.sendToRoomMembers(attachment.roomId(),
                                   csp::AttachmentUploadProgressEvent(attachment.attachmentId(), stored + length), -1);
    // The last chunk is the one that makes the sizes equal; no separate request ends an upload. A
    // file announced with 0 bytes is completed by one empty chunk at offset 0.
    if (stored + length == attachment.fileSize())
        verifyUpload(context.core, attachment);
}

void handleAttachmentChecksumProgress(HandlerContext &context,
                                      const csp::AttachmentChecksumCalculationProgressBroadcast &broadcast)
{
    // A broadcast has no response, so one that does not come from the uploader is dropped
    // silently. The progress is passed on as it came and is not stored.
    const Attachment attachment = visibleAttachment(context, broadcast.attachmentId());
    if (attachment.isNull() || !isUploader(context, attachment))
        return;
    context.core.sendToRoomMembers(attachment.roomId(), broadcast, me(context));
}

void handleAttachmentChunk(HandlerContext &context, const csp::AttachmentChunkRequest &request)
{
    // The chunk response has a place for an error, so refusals go out in it, with the requested id
    // and offset and no data. The lambda logs them itself, as refuseRequest is not used here.
    const auto refuse = [&](const QString &reason) {
        qInfo().noquote() << "Connection" << context.connection.name() << "sent" << request.type().name()
                          << "refused:" << reason;
        context.reply(csp::AttachmentChunkResponse(request.requestId(), csp::ResponseError(reason),
                                                   request.attachmentId(), request.dataChunkOffset(), QByteArray()));
    };
    const Attachment attachment = visibleAttachment(context, request.attachmentId());
    if (attachment.isNull())
        return refuse(QStringLiteral("No attachment %1.").arg(request.attachmentId()));
    // The file exists from the first uploaded chunk on, so its presence says nothing about being
    // complete. The ready state does: verifyUpload sets it after the checksum matched.
    if (attachment.attachmentState() != AttachmentState::ReadyForDownloadFromServerToClient)
        return refuse(QStringLiteral("The file of attachment %1 is not ready.").arg(request.attachmentId()));
    QFile file(attachmentFilePath(context.core, attachment.attachmentId()));
    if (request.dataChunkOffset() < 0 || request.dataChunkLength() <= 0)
        return refuse(QStringLiteral("Invalid chunk."));
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("The file of attachment %1 cannot be read.").arg(request.attachmentId()));
    // An offset equal to the size is allowed: for a file of 100 bytes, offset 100 gives an empty
    // chunk without an error and 101 is refused. This also lets an empty file be read at offset 0.
    if (request.dataChunkOffset() > file.size())
        return refuse(QStringLiteral("Offset %1 lies beyond the file.").arg(request.dataChunkOffset()));
    file.seek(request.dataChunkOffset());
    // Near the end, read returns what is left: offset 90 and length 50 in a file of 100 bytes give
    // 10 bytes.
    const QByteArray data = file.read(qMin(request.dataChunkLength(), MaxDownloadChunkLength));
    context.reply(csp::AttachmentChunkResponse(request.requestId(), csp::ResponseError(), attachment.attachmentId(),
                                               request.dataChunkOffset(), data));
}

void handleAttachmentThumbnail(HandlerContext &context, const csp::AttachmentThumbnailRequest &request)
{
    const Attachment attachment = visibleAttachment(context, request.attachmentId());
    QFile file(attachment.isNull() ? QString() : attachmentThumbnailPath(context.core, attachment.attachmentId()));
    // The file itself decides whether there is a thumbnail; the attachment's properties are not
    // asked. The null test comes first, so nothing is opened for an attachment the user may not
    // see, and the answer is the same as for a missing thumbnail.
    if (attachment.isNull() || !file.open(QIODevice::ReadOnly)) {
        context.reply(csp::AttachmentThumbnailResponse(
            request.requestId(), csp::ResponseError(QStringLiteral("No thumbnail of attachment %1.").arg(request.attachmentId())),
            request.attachmentId(), QByteArray()));
        return;
    }
    context.reply(csp::AttachmentThumbnailResponse(request.requestId(), csp::ResponseError(), attachment.attachmentId(),
                                                   file.readAll()));
}

void handleSetAttachmentThumbnail(HandlerContext &context, const csp::SetAttachmentThumbnailRequest &request)
{
    // The attachment's state is not looked at, so a thumbnail can be set before, during or after
    // the upload of the file.
    const Attachment attachment = uploaderAttachment(context, request, request.attachmentId());
    if (attachment.isNull())
        return;
    const QByteArray &image = request.thumbnailImageData();
    if (image.isEmpty() || image.size() > MaxThumbnailSize) {
        refuseRequest(context, request, QStringLiteral("A thumbnail holds 1 to %1 bytes.").arg(MaxThumbnailSize));
        return;
    }
    const QString path = attachmentThumbnailPath(context.core, attachment.attachmentId());
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Truncate lets a new thumbnail replace a longer old one without leaving the old one's tail
    // behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(image) != image.size()) {
        refuseRequest(context, request, QStringLiteral("The thumbnail could not be stored."));
        return;
    }
    file.close();
    context.reply(csp::SetAttachmentThumbnailResponse(request.requestId(), csp::ResponseError()));
    // The event goes out for a replaced thumbnail too, and the later last-modified time sets it
    // apart from the one before.
    storeAndAnnounce(context, changed(attachment, attachment.attachmentState(), attachment.fileChecksum(),
                                      AttachmentProperties(true), attachment.fileName()));
}

void handleRenameAttachment(HandlerContext &context, const csp::RenameAttachmentRequest &request)
{
    const Attachment attachment = visibleAttachment(context, request.attachmentId());
    // A moderator may rename files of others, which is why uploaderAttachment is not used here. An
    // attachment the user cannot see and one the user may not rename get the same answer.
    if (attachment.isNull() || (!isUploader(context, attachment) && !isModerator(context, attachment.roomId()))) {
        refuseRequest(context, request, QStringLiteral("No attachment %1 to rename.").arg(request.attachmentId()));
        return;
    }
    const QString fileName = plainFileName(request.attachmentFileName());
    if (fileName.isEmpty() || fileName.size() > MaxFileNameLength) {
        refuseRequest(context, request, QStringLiteral("Invalid file name."));
        return;
    }
    context.reply(csp::RenameAttachmentResponse(request.requestId(), csp::ResponseError()));
    storeAndAnnounce(context, changed(attachment, attachment.attachmentState(), attachment.fileChecksum(),
                                      attachment.properties(), fileName));
}

void handleDeleteAttachment(HandlerContext &context, const csp::DeleteAttachmentRequest &request)
{
    const Attachment attachment = visibleAttachment(context, request.attachmentId());
    // This settles who may ask for a deletion at all: the uploader, a moderator of the room or an
    // administrator. The room's permissions are checked after it.
    if (attachment.isNull()
        || (!isUploader(context, attachment) && !isModerator(context, attachment.roomId())
            && !context.core.database().findUser(me(context)).isAdmin())) {
        refuseRequest(context, request, QStringLiteral("No attachment %1 to delete.").arg(request.attachmentId()));
        return;
    }
    // The text message is needed because it tells whether the rights of the main thread or those
    // of the discussion count.
    if (!mayChangeFilesOf(context, request, context.core.database().findTextMessage(attachment.textMessageId())))
        return;
    // The row goes before the files. If this fails, the attachment is still whole; the other way
    // round, a row could be left whose file is gone. A hash still running for the file finds no
    // row when it ends and changes nothing.
    if (!context.core.database().deleteAttachment(attachment.attachmentId())) {
        refuseRequest(context, request, QStringLiteral("The attachment could not be deleted."));
        return;
    }
    removeAttachmentFiles(context.core, attachment.attachmentId());
    context.reply(csp::DeleteAttachmentResponse(request.requestId(), csp::ResponseError()));
    // The copy read before the deletion still names the room to be told.
    context.core.sendToRoomMembers(attachment.roomId(), csp::AttachmentDeletedEvent(attachment.attachmentId()), -1);
}

void handleMoveAttachment(HandlerContext &context, const csp::MoveAttachmentToAnotherTextMessageRequest &request)
{
    const Attachment attachment = visibleAttachment(context, request.attachmentIdToBeMoved());
    if (attachment.isNull() || !isUploader(context, attachment)) {
        refuseMove(context, request, QStringLiteral("No attachment %1 to move.").arg(request.attachmentIdToBeMoved()));
        return;
    }
    const TextMessage target = context.core.database().findTextMessage(request.textMessageIdToMoveInto());
    if (target.isNull() || !context.core.isRoomMember(me(context), target.roomId())) {
        refuseMove(context, request,
                   QStringLiteral("No text message %1 to move into.").arg(request.textMessageIdToMoveInto()));
        return;
    }
    // A move takes a file from one message and adds it to another, so the right is needed at both
    // ends. They may lie in different rooms or threads, where the user's rights can differ.
    for (const qint64 textMessageId : {attachment.textMessageId(), target.textMessageId()}) {
        const TextMessage message = context.core.database().findTextMessage(textMessageId);
        const User user = context.core.database().findUser(me(context));
        if ((user.isAdmin() && user.status() == UserStatus::Active) || isModerator(context, message.roomId()))
            continue;
        using Key = RoomPermissionKey;
        // The permissions are read directly, not through requireRoomPermission, so that the
        // refusal can go out in the move's own response.
        const RoomPermissions permissions = finalRoomPermissions(context.core.database(), me(context), message.roomId());
        if (permissions.state(threadKey(message.isComment(), Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                                        Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion))
            != PermissionState::Granted) {
            refuseMove(context, request, permissionDeniedText());
            return;
        }
    }
    // Moving to the message that already holds the attachment succeeds without storing or
    // announcing anything. It comes after the checks, so it does not answer with success where a
    // real move would be refused.
    if (target.textMessageId() == attachment.textMessageId()) {
        context.reply(csp::MoveAttachmentToAnotherTextMessageResponse(request.requestId(), csp::ResponseError()));
        return;
    }
    // changed() keeps the message and room ids, so the moved attachment is put together here field
    // by field. Its id stays the same, and with it the paths of the file and the thumbnail.
    Attachment moved(attachment.attachmentId(), target.textMessageId(), target.roomId(), attachment.attachmentState(),
                     attachment.fileName(), attachment.fileSize(), attachment.fileChecksum(), attachment.properties(),
                     attachment.createdUtcMillis(), attachment.lastModifiedUtcMillis());
    // The time follows the same rule as in storeAndAnnounce, which is not used because it would
    // tell only the new room.
    moved.setLastModifiedUtcMillis(qMax(context.core.nowUtcInMillis(), attachment.lastModifiedUtcMillis() + 1));
    if (!context.core.database().updateAttachment(moved)) {
        refuseMove(context, request, QStringLiteral("The attachment could not be moved."));
        return;
    }
    context.reply(csp::MoveAttachmentToAnotherTextMessageResponse(request.requestId(), csp::ResponseError()));
    // The members of both rooms hear of it, each once.
    FlatSet<qint64> receivers;
    // The old room's members are included because the attachment leaves a message they can see. A
    // set takes a member of both rooms once: members 1, 2 and members 2, 3 make three receivers.
    for (const qint64 userId : context.core.database().roomMemberIds(attachment.roomId()))
        receivers.insert(userId);
    for (const qint64 userId : context.core.database().roomMemberIds(moved.roomId()))
        receivers.insert(userId);
    context.core.sendToUsers(receivers, csp::AttachmentChangedEvent(moved));
}

} // namespace ombrix_server_impl
