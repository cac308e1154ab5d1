/*
 * Turns files chosen by the user into attachments of a message, applies the server's attachment
 * events to the local engine and arranges thumbnails. A file first becomes a create request; its
 * answer stores the attachment and then an upload task, and the engine's event about that task
 * makes a parser read the picture and send a thumbnail. Files waiting for an answer are kept in a
 * map by request id, and their entry is taken out on success, refusal or loss alike. When an
 * update shows a thumbnail for the first time, the image is requested from the server.
 */
#include "impl/AttachmentInteractionRoutines.h"

#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "ControllerNeeds.h"
#include "Model.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "core/Response.h"
#include "TextMessageEngine.h"
#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"
#include "impl/AttachmentUploaderPool.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "thumbnail/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

namespace controller_impl {

using namespace client_server_protocol;

// Keeps only the part behind the last slash: "/tmp/a/photo.png" gives "photo.png", and a path that
// ends in a slash gives an empty name.
QString AttachmentInfo::displayFileName(const QString &filePathName)
{
    return QFileInfo(filePathName).fileName();
}

// The pool is a child of the routine and listens to the engine from here on, so it sees the upload
// tasks that handle() creates later.
AttachmentUploadInteractionRoutine::AttachmentUploadInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
    , m_uploaderPool(new AttachmentUploaderPool(needs->model()->engine(), needs->network(), this))
{
}

// The message must already be in the local engine, as the room id for the requests is taken from
// it. An unreadable file is logged and skipped without holding up the others.
void AttachmentUploadInteractionRoutine::startAttachFilesWorkflow(qint64 textMessageId,
                                                                  const QStringList &filePathNames)
{
    const TextMessage textMessage = engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << "TextMessage not found by textMessageId=" + QString::number(textMessageId);
        return;
    }
    for (const QString &path : filePathNames) {
        if (QFileInfo(path).isReadable())
            sendCreateAttachmentRequest(path, textMessage.roomId(), textMessage.textMessageId());
        else
            qCritical().noquote() << "File is not readable:" << path;
    }
}

// Works in two stages: an empty message is created first, and the create requests for the files go
// out only from its answer. The room id and paths are copied into the handler because this method
// has returned long before it runs.
void AttachmentUploadInteractionRoutine::startSendFilesWorkflow(qint64 roomId, const QStringList &filePathNames)
{
    RequestWatcher *watcher = network()->sendUserTriggeredRequest(
        CreateTextMessageRequest(Request::nextRequestId(), roomId, 0, TextMessageType::Regular,
                                 TextMarkupType::TextPlain, QString(), QByteArray()),
        this);
    // The server attaches files only to an existing message of the sender: the files go
    // to the new message once its id is known.
    RequestWatcher::follow(
        watcher, this,
        [this, roomId, filePathNames](const Response &response) {
            // An answer of another type and an answer with an error both become -1, so one test
            // below covers every way in which no usable message id came back.
            const qint64 textMessageId =
                response.type() == NetworkMessageType::CreateTextMessageResponse && !response.error().hasError()
                    ? static_cast<const CreateTextMessageResponse &>(response).createdTextMessageId()
                    : -1;
            if (textMessageId <= 0) {
                qCritical().noquote() << "No message was created for the files" << filePathNames.join(QStringLiteral(", "))
                                      << "; they are not uploaded";
                return;
            }
            // Readability is tested when the answer is in, not when the user chose the files,
            // since a file can disappear during the wait.
            for (const QString &path : filePathNames) {
                if (QFileInfo(path).isReadable())
                    sendCreateAttachmentRequest(path, roomId, textMessageId);
                else
                    qCritical().noquote() << "File is not readable:" << path;
            }
        },
        [filePathNames] {
            qCritical().noquote() << "No message was created for the files" << filePathNames.join(QStringLiteral(", "))
                                  << "; they are not uploaded";
        });
}

void AttachmentUploadInteractionRoutine::sendCreateAttachmentRequest(const QString &filePathName, qint64 roomId,
                                                                     qint64 textMessageId)
{
    const QFileInfo fileInfo(filePathName);
    // The callers test only isReadable(), which is also true for a directory; this test keeps
    // directories out.
    if (!fileInfo.isFile()) {
        qCritical().noquote() << "Is not a file:" << fileInfo.absoluteFilePath();
        return;
    }
    // The server gets the bare file name and the size as it is at this moment; the local path
    // stays on this side.
    const CreateAttachmentRequest request(Request::nextRequestId(), roomId, textMessageId,
                                          AttachmentInfo::displayFileName(filePathName), fileInfo.size());
    RequestWatcher *watcher = network()->sendUserTriggeredRequest(request, this);
    // The entry must exist before the answer is handled: handle() finds the file by this id and
    // creates no upload task without it.
    m_requestIdToFileInfo.insert(request.requestId(), fileInfo);
    // The answer is handled as a server message; without one the file is not attached.
    const int requestId = request.requestId();
    // The empty handler is intended, as the answer also arrives through onNetworkMessage. Only the
    // loss of the request is dealt with here, where take() also removes the entry that no answer
    // will ever claim.
    RequestWatcher::follow(
        watcher, this, [](const Response &) {},
        [this, requestId] {
            const QFileInfo lost = m_requestIdToFileInfo.take(requestId);
            qCritical().noquote() << "The server did not take the attachment" << lost.absoluteFilePath()
                                  << "; it is not uploaded";
        });
}

// Checksum calculation and upload report their bytes into the same progress entry of the
// attachment, one phase after the other. CreateAttachmentResponse continues the work begun in
// sendCreateAttachmentRequest.
void AttachmentUploadInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    switch (message.type()) {
    case NetworkMessageType::AttachmentUploadProgressEvent: {
        const auto &event = static_cast<const AttachmentUploadProgressEvent &>(message);
        model()->attachmentUploadProgressPool()->updateAttachmentProgress(event.attachmentId(),
                                                                          event.numberOfBytesDone());
        break;
    }
    case NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast: {
        const auto &broadcast = static_cast<const AttachmentChecksumCalculationProgressBroadcast &>(message);
        model()->attachmentUploadProgressPool()->updateAttachmentProgress(broadcast.attachmentId(),
                                                                          broadcast.numberOfBytesDone());
        break;
    }
    case NetworkMessageType::CreateAttachmentResponse:
        handle(static_cast<const CreateAttachmentResponse &>(message));
        break;
    default:
        break;
    }
}

// Each change of state sets the progress back to 0, because every phase counts its bytes from the
// start. After the checksum of a 1000-byte file the entry stands at 1000; without the reset the
// upload would begin as if it were complete.
void AttachmentUploadInteractionRoutine::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::AttachmentUpdated)
        return;
    const auto &updated = static_cast<const AttachmentUpdatedEngineEvent &>(event);
    if (updated.attachment().attachmentState() != updated.oldAttachment().attachmentState())
        model()->attachmentUploadProgressPool()->updateAttachmentProgress(updated.attachment().attachmentId(), 0);
}

void AttachmentUploadInteractionRoutine::handle(const CreateAttachmentResponse &response)
{
    if (response.error().hasError()) {
        // A refused file leaves the map too, so the map holds nothing but requests that are still
        // open.
        const QFileInfo refused = m_requestIdToFileInfo.take(response.requestId());
        qCritical().noquote() << "The server refused the attachment" << refused.absoluteFilePath() << ":"
                              << response.error().toString();
        return;
    }
    const Attachment &attachment = response.attachment();
    // The AttachmentCreatedEvent for the same attachment may have been handled first. Both places
    // create it only when it is missing, so either order of arrival leaves one attachment.
    if (engine()->attachmentEngine()->findAttachmentByAttachmentId(attachment.attachmentId()).isNull())
        engine()->attachmentEngine()->createAttachment(attachment, true);
    const auto it = m_requestIdToFileInfo.find(response.requestId());
    if (it == m_requestIdToFileInfo.end()) {
        qCritical().noquote() << "QFileInfo not found by requestId=" + QString::number(response.requestId());
        return;
    }
    const QFileInfo fileInfo = it.value();
    m_requestIdToFileInfo.erase(it);
    // The attachment has to be in the engine before its task: the uploader pool skips a task whose
    // attachment it cannot find. The absolute path keeps the task valid if the working directory
    // changes.
    engine()->attachmentUploadTaskEngine()->createAttachmentUploadTask(AttachmentUploadTask(
        attachment.attachmentId(), fileInfo.absoluteFilePath(), AttachmentUploadTaskState::Active));
}

void AttachmentMetadataParserInteractionRoutine::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::AttachmentUploadTaskCreated)
        return;
    const auto &created = static_cast<const AttachmentUploadTaskCreatedEngineEvent &>(event);
    const QString path = created.attachmentUploadTask().filePathName();
    // The task holds only a path, and the file behind it may be gone by now; then no parser is
    // started and no thumbnail is sent.
    if (!QFile::exists(path)) {
        qCritical().noquote() << "Attachment file not found:" << path;
        qCritical().noquote() << "attachmentId =" << created.attachment().attachmentId();
        return;
    }
    // The parser is not stored, as it deletes itself once its result is handled. The parent only
    // makes sure that it goes when this routine does.
    auto *parser = new AttachmentFileMetadataParser(path, created.attachment().attachmentId(), network(), engine(),
                                                    this);
    parser->start();
}

void AttachmentMiscInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    AttachmentEngine *attachments = engine()->attachmentEngine();
    switch (message.type()) {
    case NetworkMessageType::AttachmentCreatedEvent: {
        const Attachment &attachment = static_cast<const AttachmentCreatedEvent &>(message).attachment();
        // The answer to the user's own create request may already have stored this attachment, so
        // a second creation is avoided.
        if (attachments->findAttachmentByAttachmentId(attachment.attachmentId()).isNull())
            attachments->createAttachment(attachment, true);
        break;
    }
    case NetworkMessageType::AttachmentChangedEvent:
        attachments->updateAttachment(static_cast<const AttachmentChangedEvent &>(message).attachment());
        break;
    case NetworkMessageType::AttachmentDeletedEvent:
        attachments->deleteAttachmentByAttachmentId(
            static_cast<const AttachmentDeletedEvent &>(message).attachmentId());
        break;
    default:
        break;
    }
}

// Asks only at the change from no thumbnail to a thumbnail. Later updates of an attachment that
// already has one, such as a new upload state, cause no further request.
void AttachmentMiscInteractionRoutine::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::AttachmentUpdated)
        return;
    const auto &updated = static_cast<const AttachmentUpdatedEngineEvent &>(event);
    if (updated.attachment().properties().hasThumbnail() && !updated.oldAttachment().properties().hasThumbnail()) {
        network()->sendToServer(
            AttachmentThumbnailRequest(Request::nextRequestId(), updated.attachment().attachmentId()));
    }
}

AttachmentFileMetadataParser::AttachmentFileMetadataParser(const QString &filePathName, qint64 attachmentId,
                                                           Network *network, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_filePathName(filePathName)
    , m_attachmentId(attachmentId)
    , m_network(network)
{
    // Listening starts with construction, before start(), so a deletion during the read is
    // noticed.
    connect(engine, &Engine::engineEvent, this, &AttachmentFileMetadataParser::onEngineEvent);
}

void AttachmentFileMetadataParser::start()
{
    // The worker gets a guarded pointer and a copy of the path, and never touches the parser's
    // members. If the parser is destroyed during the read, the pointer becomes null; it is tested
    // and used only on the GUI thread.
    QPointer<AttachmentFileMetadataParser> self(this);
    const QString path = m_filePathName;
    QThreadPool::globalInstance()->start([self, path] {
        QImageReader reader(path);
        // Applies the orientation stored in the picture, so that a photo taken sideways gets an
        // upright thumbnail.
        reader.setAutoTransform(true);
        // A file that is not a readable picture yields a null image, which is passed on like any
        // other result so that the parser still gets deleted.
        const QImage image = reader.canRead() ? reader.read() : QImage();
        // Back on the GUI thread, where the parser lives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, image] {
                // The application object carries the call because it outlives the parser; whether
                // the parser still exists is decided here.
                if (self) {
                    self->onMetadataReady(image);
                    self->deleteLater();
                }
            },
            Qt::QueuedConnection);
    });
}

void AttachmentFileMetadataParser::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::AttachmentDeleted
        && static_cast<const AttachmentDeletedEngineEvent &>(event).attachmentId() == m_attachmentId) {
        // -1 marks the attachment as deleted. The read is not interrupted, but onMetadataReady
        // then sends nothing.
        m_attachmentId = -1;
    }
}

// Returns silently for a deleted attachment and for a file without a picture, since neither is an
// error. Otherwise the scaled image goes to the server as PNG data.
void AttachmentFileMetadataParser::onMetadataReady(const QImage &image)
{
    if (m_attachmentId == -1 || image.isNull())
        return;
    const QImage thumbnail = ThumbnailMaker::fromImage(image, DpiInfo());
    m_network->sendToServer(
        SetAttachmentThumbnailRequest(Request::nextRequestId(), m_attachmentId, ImageUtil::toPngData(thumbnail)));
}

} // namespace controller_impl
