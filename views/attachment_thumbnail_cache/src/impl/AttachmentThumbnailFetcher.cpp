/*
 * Runs a state machine in which requestStateTransition queues a step and transitionToState enters
 * it and starts its work. A source that can't start makes the next state follow at once, while one
 * that has started keeps its state until a callback queues the outcome. Local files and the
 * server's reply end in a CreateAttachmentThumbnailTask on the thread pool, whose picture comes
 * back to onThumbnailCreatorWorkFinished. Both final states drop the timer, emit their signal and
 * schedule the deletion; results that arrive after that are ignored.
 */
#include "impl/AttachmentThumbnailFetcher.h"

#include "AttachmentDownloadLocator.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "MediaFileMetadataParser.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "core/Request.h"
#include "impl/CreateAttachmentThumbnailTask.h"
#include "impl/WriteAttachmentThumbnailToFileTask.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QFileInfo>
#include <QThreadPool>

using client_server_protocol::AttachmentThumbnailRequest;
using client_server_protocol::AttachmentThumbnailResponse;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;

namespace attachment_thumbnail_cache_impl {

// Failure on aboutToBeDestroyed is entered directly and not queued, so `failed` goes out while
// that signal is still being handled.
AttachmentThumbnailFetcher::AttachmentThumbnailFetcher(const AttachmentThumbnailCacheItemKey &key,
                                                       ViewContext *viewContext)
    : m_key(key)
    , m_viewContext(viewContext)
{
    // The context takes the engine and the network with it: nothing is left to ask.
    connect(viewContext, &ViewContext::aboutToBeDestroyed, this,
            [this] { transitionToState(FetcherState::Failed); });
}

AttachmentThumbnailFetcher::~AttachmentThumbnailFetcher() = default;

QString AttachmentThumbnailFetcher::thumbnailFilePathName(qint64 attachmentId, const QString &databaseFilePathName)
{
    // Id 1000 is 0x3e8, so its low byte gives "thumbnails/e8/1000.png"; id 5 is padded to "05".
    // The density is not part of the name, so keys of one attachment share the file.
    return QStringLiteral("%1/thumbnails/%2/%3.png")
        .arg(QFileInfo(databaseFilePathName).path())
        .arg(quint64(attachmentId) & 0xff, 2, 16, QLatin1Char('0'))
        .arg(attachmentId);
}

QString AttachmentThumbnailFetcher::thumbnailFilePathName() const
{
    return thumbnailFilePathName(m_key.attachmentId(), m_viewContext->model()->engine()->databaseFilePathName());
}

void AttachmentThumbnailFetcher::startAndDeleteLater()
{
    m_timeoutTimer = new GreenTimer(this);
    m_timeoutTimer->setSingleShot(true);
    connect(m_timeoutTimer, &GreenTimer::timeout, this, [this] { requestStateTransition(FetcherState::Failed); });
    // One limit covers the whole chain of sources, because the timer isn't restarted between
    // states.
    m_timeoutTimer->start(TimeoutMs);
    requestStateTransition(FetcherState::FetchingFromDownloadedAttachmentFile);
}

void AttachmentThumbnailFetcher::requestStateTransition(FetcherState state)
{
    // Queued even on the same thread: the handler of one state returns before the next is entered,
    // and a call still waiting when this object is deleted is dropped.
    QMetaObject::invokeMethod(this, [this, state] { transitionToState(state); }, Qt::QueuedConnection);
}

void AttachmentThumbnailFetcher::transitionToState(FetcherState state)
{
    // The first final state wins. A timeout queued just behind a success finds Succeeded here and
    // changes nothing, so receivers get one signal.
    if (isFinished())
        return;
    // The QPointer turns null with the context. Failing here lets the states below use it without
    // a check of their own.
    if (!m_viewContext)
        state = FetcherState::Failed;
    m_state = state;
    switch (state) {
    case FetcherState::NotStarted:
        break;
    case FetcherState::FetchingFromDownloadedAttachmentFile:
        if (!tryToStartFetchingFromDownloadedAttachmentFile())
            requestStateTransition(FetcherState::CreatingAttachmentDownloadTask);
        break;
    case FetcherState::CreatingAttachmentDownloadTask:
        // The download isn't waited for; whether or not one was created, the chain goes on to the
        // thumbnail file.
        tryCreateAttachmentDownloadTaskIfThatMakesSense();
        requestStateTransition(FetcherState::FetchingFromLocalThumbnailFile);
        break;
    case FetcherState::FetchingFromLocalThumbnailFile:
        if (!tryToStartFetchingFromLocalThumbnailFile())
            requestStateTransition(FetcherState::DownloadingThumbnailFromServer);
        break;
    case FetcherState::DownloadingThumbnailFromServer:
        if (!tryToStartDownloadingThumbnailFromServer())
            requestStateTransition(FetcherState::Failed);
        break;
    case FetcherState::Succeeded:
        delete m_timeoutTimer;
        m_timeoutTimer = nullptr;
        emit succeeded(m_key, m_image);
        deleteLater();
        break;
    case FetcherState::Failed:
        // The timeout handler only queues Failed, so the timer isn't deleted from within its own
        // signal.
        delete m_timeoutTimer;
        m_timeoutTimer = nullptr;
        emit failed(m_key);
        // Deferred, because slots connected to the signal and the code that called this method may
        // still be using the object.
        deleteLater();
        break;
    }
}

// As in the other tryToStart methods, true means that a callback will move the state on, and false
// that the caller must queue the next source.
bool AttachmentThumbnailFetcher::tryToStartFetchingFromDownloadedAttachmentFile()
{
    AttachmentDownloadTaskEngine *tasks = m_viewContext->model()->engine()->attachmentDownloadTaskEngine();
    const AttachmentDownloadTask task = tasks->findAttachmentDownloadTaskByAttachmentId(m_key.attachmentId());
    if (task.isNull() || task.state() != AttachmentDownloadTaskState::Completed)
        return false;
    // With the task deleted, the next state finds none for this attachment and may download it
    // again.
    if (!QFileInfo(task.filePathName()).isFile()) {
        // The downloaded copy is gone; the task no longer stands for anything.
        tasks->deleteAttachmentDownloadTaskByAttachmentId(m_key.attachmentId());
        return false;
    }
    auto *parser = new MediaFileMetadataParser(task.filePathName(), this);
    connect(parser, &MediaFileMetadataParser::finished, this, &AttachmentThumbnailFetcher::onMetadataParsed);
    parser->start();
    return true;
}

void AttachmentThumbnailFetcher::onMetadataParsed(const MediaFileMetadata &metadata)
{
    if (isFinished())
        return;
    // The completed task still exists at this point, so the next state creates no second download
    // and the chain passes on to the thumbnail file.
    if (metadata.image.isNull()) {
        requestStateTransition(FetcherState::CreatingAttachmentDownloadTask);
        return;
    }
    // Scaling a full-size picture is no work for the GUI thread either.
    start(CreateAttachmentThumbnailTask::fromImage(metadata.image, m_key.dpiInfo()));
}

// An early return just leaves out the download; transitionToState continues in the same way after
// each of them.
void AttachmentThumbnailFetcher::tryCreateAttachmentDownloadTaskIfThatMakesSense()
{
    if (!m_viewContext->network()->isLoggedIn())
        return;
    Engine *engine = m_viewContext->model()->engine();
    const Attachment attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(m_key.attachmentId());
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(m_key.attachmentId());
        return;
    }
    // An existing task blocks a new one whatever its state. The size limit is inclusive: 8388608
    // bytes still pass, 8388609 don't.
    if (attachment.attachmentState() != AttachmentState::ReadyForDownloadFromServerToClient
        || attachment.fileSize() > MaxAutoDownloadFileSize || !AttachmentDownloadLocator::isMediaFileType(attachment)
        || !engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(m_key.attachmentId())
                .isNull()) {
        return;
    }
    engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(AttachmentDownloadTask(
        m_key.attachmentId(),
        AttachmentDownloadLocator::availableAttachmentFilePathName(m_key.attachmentId(), m_viewContext),
        AttachmentDownloadTaskState::Active));
}

bool AttachmentThumbnailFetcher::tryToStartFetchingFromLocalThumbnailFile()
{
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_key.attachmentId());
    if (attachment.isNull() || !attachment.properties().hasThumbnail())
        return false;
    const QString path = thumbnailFilePathName();
    if (!QFileInfo(path).isFile())
        return false;
    start(CreateAttachmentThumbnailTask::fromImageFile(path, m_key.dpiInfo()));
    return true;
}

// The last source: false ends the fetch as Failed, also when the user is merely logged out.
bool AttachmentThumbnailFetcher::tryToStartDownloadingThumbnailFromServer()
{
    Network *network = m_viewContext->network();
    if (!network->isLoggedIn())
        return false;
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_key.attachmentId());
    if (attachment.isNull() || !attachment.properties().hasThumbnail())
        return false;
    RequestWatcher *watcher = network->sendSystemTriggeredRequest(
        AttachmentThumbnailRequest(Request::nextRequestId(), m_key.attachmentId()));
    RequestWatcher::follow(
        watcher, this, [this](const Response &response) { onResponseFromServer(response); },
        [this] { requestStateTransition(FetcherState::Failed); });
    return true;
}

void AttachmentThumbnailFetcher::onResponseFromServer(const Response &response)
{
    if (isFinished())
        return;
    // The static_cast below isn't checked at run time, so the type has to be tested first.
    if (response.type() != NetworkMessageType::AttachmentThumbnailResponse) {
        qCritical().noquote() << "AttachmentThumbnailResponse expected";
        requestStateTransition(FetcherState::Failed);
        return;
    }
    const auto &thumbnailResponse = static_cast<const AttachmentThumbnailResponse &>(response);
    // A refusal carries no picture: nothing to decode, nothing to keep on disk.
    if (thumbnailResponse.error().hasError() || thumbnailResponse.thumbnailImageData().isEmpty()) {
        qWarning().noquote() << "No thumbnail from the server for attachmentId=" + QString::number(m_key.attachmentId())
                + QStringLiteral(": ") + thumbnailResponse.error().errorText();
        requestStateTransition(FetcherState::Failed);
        return;
    }
    // The picture is made from the bytes in memory, so it doesn't depend on the write. The file
    // gets the bytes as received, unscaled, and can serve a later fetch at another density.
    start(CreateAttachmentThumbnailTask::fromImageData(thumbnailResponse.thumbnailImageData(), m_key.dpiInfo()));
    WriteAttachmentThumbnailToFileTask::startWrite(thumbnailFilePathName(), thumbnailResponse.thumbnailImageData());
}

void AttachmentThumbnailFetcher::start(CreateAttachmentThumbnailTask *task)
{
    // Connected before the start, or a fast task could finish unheard. `done` is emitted on a pool
    // thread; the queued connection brings the picture to the thread of this object.
    connect(task, &CreateAttachmentThumbnailTask::done, this, &AttachmentThumbnailFetcher::onThumbnailCreatorWorkFinished,
            Qt::QueuedConnection);
    QThreadPool::globalInstance()->start(task);
}

void AttachmentThumbnailFetcher::onThumbnailCreatorWorkFinished(const QImage &image)
{
    if (isFinished())
        return;
    // m_state still names the source of the picture, as no transition happens while the task runs
    // except to a final state. A null picture from the downloaded copy or the server ends the
    // fetch.
    if (image.isNull()) {
        // An unreadable local file: the server may still have the thumbnail.
        requestStateTransition(m_state == FetcherState::FetchingFromLocalThumbnailFile
                                   ? FetcherState::DownloadingThumbnailFromServer
                                   : FetcherState::Failed);
        return;
    }
    // Kept in a member because `succeeded` is emitted in a later turn of the event loop.
    m_image = image;
    requestStateTransition(FetcherState::Succeeded);
}

} // namespace attachment_thumbnail_cache_impl
