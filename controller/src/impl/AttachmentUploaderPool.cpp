/*
 * Uploads attachment files in restartable rounds, with one uploader for each active task whose
 * attachment is known. An uploader follows the attachment's state: it has the checksum calculated,
 * then sends chunks through a window that counts chunks being read as well as chunks awaiting an
 * answer. Each accepted chunk frees a place for the next read, while one timer watches for silence
 * from the server. A timeout, refusal or wrong order starts a new round, until the allowed
 * restarts are used up. The pool matches uploaders to tasks after engine events and at login, and
 * drops them in other network states.
 */
#include "impl/AttachmentUploaderPool.h"

#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Network.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"
#include "file_hash_calculator/FileHashCalculator.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

#include <algorithm>

namespace controller_impl {

using namespace client_server_protocol;

AttachmentUploader::AttachmentUploader(const AttachmentUploadTask &task, Engine *engine, Network *network,
                                       QObject *parent)
    : QObject(parent)
    , m_attachmentId(task.attachmentId())
    , m_engine(engine)
    , m_network(network)
    , m_chunker(new AttachmentUploadFileReader(task.filePathName(), this))
    , m_answerTimer(new GreenTimer(this))
{
    m_answerTimer->setSingleShot(true);
    m_answerTimer->setInterval(AnswerTimeoutMs);
    connect(m_answerTimer, &GreenTimer::timeout, this, &AttachmentUploader::onAnswerOverdue);
    connect(engine, &Engine::engineEvent, this, &AttachmentUploader::onEngineEvent);
    connect(network, &Network::networkMessage, this, &AttachmentUploader::onNetworkMessage);
    connect(m_chunker, &AttachmentUploadFileReader::chunkRead, this, &AttachmentUploader::onChunkRead);
    // Comes last, when all signals are connected, so that the answer to the first request finds
    // its handler.
    startAttachmentUpload();
}

// Chooses the entry point from the attachment as the engine has it, and so serves a new upload,
// one resumed after login and a restart alike. With a checksum present, the server is asked how
// much of the file it holds; without one, the checksum comes first.
void AttachmentUploader::startAttachmentUpload()
{
    const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.isNull()) {
        qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(m_attachmentId);
        return;
    }
    if (!attachment.fileChecksum().isEmpty()) {
        m_network->sendToServer(AttachmentFileInfoRequest(Request::nextRequestId(), m_attachmentId));
        awaitAnswer();
    } else if (attachment.attachmentState() == AttachmentState::ChecksumCalculationOnClientSideInProgress) {
        // The attachment is already in this state, and onEngineEvent acts only on a change of
        // state, so the calculation is started directly.
        restartFileHashCalculator();
    } else {
        // The calculation itself starts in onEngineEvent, once the new state has reached the
        // engine.
        m_network->sendToServer(UpdateAttachmentStateRequest(
            Request::nextRequestId(), m_attachmentId, AttachmentState::ChecksumCalculationOnClientSideInProgress));
        awaitAnswer();
    }
}

// One timer serves all open requests. It is started again with each chunk sent and with each
// answer that leaves others open, so it measures the server's silence and not the length of the
// whole upload.
void AttachmentUploader::awaitAnswer()
{
    m_answerTimer->start();
}

void AttachmentUploader::onAnswerOverdue()
{
    restartOrFail(QStringLiteral("no answer from the server within %1 ms").arg(AnswerTimeoutMs));
}

void AttachmentUploader::restartOrFail(const QString &reason)
{
    // The old round is forgotten before anything new is sent. With its request ids gone,
    // onNetworkMessage ignores late answers to it.
    m_answerTimer->stop();
    m_queue.reset();
    m_chunkRequestIds.clear();
    // Chunks of the round given up that are still being read are not sent.
    m_chunker->cancelPendingChunks();
    // Counts failures in a row, as an accepted chunk sets the count back to 0. If MaxRestarts were
    // 3, the third failure would still start a new round and the fourth would end the upload.
    if (++m_restartCount > MaxRestarts) {
        qCritical().noquote() << "The upload of attachment" << m_attachmentId << "failed:" << reason;
        // The server announces the failed state to every member; the task goes, as
        // nothing more can be done for this upload.
        m_network->sendToServer(UpdateAttachmentStateRequest(Request::nextRequestId(), m_attachmentId,
                                                             AttachmentState::UploadFromClientToServerFailed));
        m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTaskByAttachmentId(m_attachmentId);
        return;
    }
    qWarning().noquote() << "The upload of attachment" << m_attachmentId << "starts again from the server's file info:"
                         << reason;
    startAttachmentUpload();
}

// Runs without the answer timer, since hashing a large file may well take longer than
// AnswerTimeoutMs.
void AttachmentUploader::restartFileHashCalculator()
{
    // A calculator still at work is deleted first, so that two results cannot arrive for one
    // attachment. Deleting a null pointer is harmless.
    delete m_fileHashCalculator.data();
    m_fileHashCalculator = new FileHashCalculator(m_chunker->filePathName(), this);
    connect(m_fileHashCalculator.data(), &FileHashCalculator::progress, this,
            &AttachmentUploader::onFileHashCalculatorProgress);
    connect(m_fileHashCalculator.data(), &FileHashCalculator::finished, this,
            &AttachmentUploader::onFileHashCalculatorFinished);
    m_fileHashCalculator->startAndDeleteWhenFinished();
}

void AttachmentUploader::onFileHashCalculatorProgress(const qint64 &bytesProcessed, const qint64 &)
{
    m_network->sendToServer(AttachmentChecksumCalculationProgressBroadcast(m_attachmentId, bytesProcessed));
}

// An empty result means that the checksum could not be calculated. This is reported as a state and
// no answer is awaited; a real checksum is sent, and the upload goes on when the server changes
// the state.
void AttachmentUploader::onFileHashCalculatorFinished(const QByteArray &result, const QString &)
{
    if (!result.isEmpty()) {
        m_network->sendToServer(SetAttachmentFileChecksumRequest(Request::nextRequestId(), m_attachmentId, result));
        awaitAnswer();
    } else {
        m_network->sendToServer(UpdateAttachmentStateRequest(Request::nextRequestId(), m_attachmentId,
                                                             AttachmentState::ChecksumCalculationOnClientSideFailed));
    }
}

void AttachmentUploader::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::AttachmentUpdated)
        return;
    const auto &updated = static_cast<const AttachmentUpdatedEngineEvent &>(event);
    // Updates that leave the state alone must be ignored: a thumbnail added during the calculation
    // also updates the attachment and would otherwise start the calculation again.
    if (updated.attachment().attachmentId() != m_attachmentId
        || updated.attachment().attachmentState() == updated.oldAttachment().attachmentState()) {
        return;
    }
    // The server moved on: what was awaited has come (or no longer matters).
    m_answerTimer->stop();
    switch (updated.attachment().attachmentState().value()) {
    case AttachmentState::ChecksumCalculationOnClientSideInProgress:
        restartFileHashCalculator();
        break;
    case AttachmentState::UploadFromClientToServerInProgress:
        // Begins with the smallest chunks; sendAppendAttachmentChunkRequestsToServer adapts the
        // size from there. The offset stays where the reader has it, which is 0 if nothing was
        // read before.
        m_chunkSize = MinChunkSize;
        sendAppendAttachmentChunkRequestsToServer();
        break;
    case AttachmentState::ReadyForDownloadFromServerToClient:
        // The upload is complete. Without its task this uploader is dropped by the pool, and the
        // next login does not resume it.
        m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTaskByAttachmentId(m_attachmentId);
        break;
    default:
        break;
    }
}

void AttachmentUploader::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() == NetworkMessageType::AttachmentFileInfoResponse) {
        const auto &response = static_cast<const AttachmentFileInfoResponse &>(message);
        if (response.attachmentId() != m_attachmentId)
            return;
        m_answerTimer->stop();
        // Continues behind the bytes the server already has: with an uploaded part of 5000 bytes
        // the next chunk starts at offset 5000, and without a file on the server at 0. Setting the
        // offset also discards reads from the earlier position.
        m_chunker->setNextChunkOffset(response.isFileExistOnServer() ? response.uploadedPartSize() : 0);
        m_chunkSize = MinChunkSize;
        sendAppendAttachmentChunkRequestsToServer();
    } else if (message.type() == NetworkMessageType::AppendAttachmentChunkResponse) {
        const auto &response = static_cast<const AppendAttachmentChunkResponse &>(message);
        if (response.attachmentId() != m_attachmentId)
            return;
        // An answer to a round given up: the round after it asks afresh.
        if (!m_chunkRequestIds.remove(response.requestId()))
            return;
        // Answers are expected in the order of the requests. With 7 and 8 open, an answer to 8
        // takes 7 from the queue, and the mismatch starts a new round. The queue has an entry here
        // because onChunkRead adds each id to both the queue and the set.
        const int requestId = m_queue.takeFirst();
        if (requestId != response.requestId()) {
            qCritical() << "Failed: requestId != response.requestId()";
            restartOrFail(QStringLiteral("a chunk answered out of order"));
            return;
        }
        if (response.error() != AppendAttachmentChunkError::NoError) {
            qCritical().noquote() << "Failed;" << response.error().name();
            restartOrFail(QStringLiteral("the server refused a chunk: ") + response.error().name());
            return;
        }
        // An accepted chunk is progress, so earlier failures no longer count towards MaxRestarts.
        m_restartCount = 0;
        // With no request open the timer must stop, or it would start a new round while the
        // uploader merely waits for the disk or for the final change of state.
        if (m_chunkRequestIds.isEmpty())
            m_answerTimer->stop();
        else
            awaitAnswer();
        sendAppendAttachmentChunkRequestsToServer();
    }
}

// Fills the free places of the window and does nothing when it is full, so it may be called after
// every event. With a capacity of 4, two unanswered requests and one chunk being read, it asks for
// one more chunk.
void AttachmentUploader::sendAppendAttachmentChunkRequestsToServer()
{
    // The chunks are read off the GUI thread: a chunk being read holds its place in the
    // window until onChunkRead sends it.
    while (m_queue.size() + m_chunker->pendingChunkCount() < m_queue.capacity()) {
        const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
        if (attachment.isNull()) {
            qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(m_attachmentId);
            return;
        }
        if (attachment.fileChecksum().isEmpty()) {
            qCritical() << "attachment.fileChecksum().isEmpty()";
            return;
        }
        // Ends the filling when the upload phase is over or the whole file has been requested;
        // neither is an error, so nothing is logged.
        if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress
            || !m_chunker->hasMoreChunks()) {
            return;
        }
        // Each size derives from the one before, so corrections add up over the chunks: 1000 with
        // a multiplier of 1.5 becomes 1500, and 2250 if the multiplier stays. The clamp keeps the
        // result within the limits.
        m_chunkSize = std::clamp(static_cast<qint64>(static_cast<double>(m_chunkSize) * m_queue.correctionMultiplier()),
                                 MinChunkSize, MaxChunkSize);
        if (!m_chunker->readNextChunk(m_chunkSize)) {
            qCritical() << "m_chunker.readNextChunk() failed.";
            return;
        }
    }
}

void AttachmentUploader::onChunkRead(qint64 offset, const std::optional<QByteArray> &chunk)
{
    if (!chunk) {
        qCritical() << "m_chunker.readNextChunk() failed.";
        return;
    }
    // The server may have left the chunk phase while the chunk was read: then it is not sent.
    const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress) {
        m_chunker->cancelPendingChunks();
        return;
    }
    // Uses the offset delivered with the chunk, because the reader's own next offset may already
    // be several chunks further on.
    const AppendAttachmentChunkRequest request(Request::nextRequestId(), m_attachmentId, offset, *chunk);
    m_network->sendToServer(request);
    // The chunk's place passes from the reader to the queue: the reader removed it from its
    // pending chunks before the signal, so it is never counted twice.
    m_queue.append(request.requestId());
    m_chunkRequestIds.insert(request.requestId());
    awaitAnswer();
    sendAppendAttachmentChunkRequestsToServer();
}

// Creates no uploader yet; tasks already stored are picked up at login or with the next relevant
// engine event.
AttachmentUploaderPool::AttachmentUploaderPool(Engine *engine, Network *network, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_network(network)
{
    connect(engine, &Engine::engineEvent, this, &AttachmentUploaderPool::onEngineEvent);
    connect(network, &Network::networkStateChanged, this, &AttachmentUploaderPool::onNetworkStateChanged);
}

// Does not look for an existing uploader. The caller has to do so, as two uploaders for one
// attachment would both send its chunks.
void AttachmentUploaderPool::createAttachmentUploader(const AttachmentUploadTask &task)
{
    m_uploaders.append(new AttachmentUploader(task, m_engine, m_network, this));
}

AttachmentUploader *AttachmentUploaderPool::findAttachmentUploaderByAttachmentId(qint64 attachmentId) const
{
    for (AttachmentUploader *uploader : m_uploaders) {
        if (uploader->attachmentId() == attachmentId)
            return uploader;
    }
    return nullptr;
}

void AttachmentUploaderPool::deleteAttachmentUploaderByAttachmentId(qint64 attachmentId)
{
    // Runs backwards because takeAt() moves the later entries down. The uploader is removed from
    // the list at once but deleted later, since the event that led here may come from one of its
    // own methods.
    for (qsizetype i = m_uploaders.size() - 1; i >= 0; --i) {
        if (m_uploaders.at(i)->attachmentId() == attachmentId)
            m_uploaders.takeAt(i)->deleteLater();
    }
}

void AttachmentUploaderPool::deleteAttachmentUploadersWithNoAttachmentUploadTask()
{
    QList<qint64> ids;
    for (const AttachmentUploadTask &task : m_engine->attachmentUploadTaskEngine()->attachmentUploadTasks())
        ids.append(task.attachmentId());
    // The ids are gathered once, so that each uploader needs only a lookup and not a walk through
    // all tasks.
    const FlatSet<qint64> taskIds(ids);
    for (qsizetype i = m_uploaders.size() - 1; i >= 0; --i) {
        if (!taskIds.contains(m_uploaders.at(i)->attachmentId()))
            m_uploaders.takeAt(i)->deleteLater();
    }
}

// Brings the uploaders in line with the tasks and changes nothing when they already agree, so it
// can run after any event. Uploaders without a task go first; then each task gains or loses its
// uploader according to its state.
void AttachmentUploaderPool::reviseAttachmentUploaders()
{
    deleteAttachmentUploadersWithNoAttachmentUploadTask();
    for (const AttachmentUploadTask &task : m_engine->attachmentUploadTaskEngine()->attachmentUploadTasks()) {
        if (m_engine->attachmentEngine()->findAttachmentByAttachmentId(task.attachmentId()).isNull()) {
            qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(task.attachmentId());
            // Only this task is passed over; it gets another chance at the next run, for instance
            // when its attachment is updated.
            continue;
        }
        const bool exists = findAttachmentUploaderByAttachmentId(task.attachmentId()) != nullptr;
        const bool isActive = task.state() == AttachmentUploadTaskState::Active;
        if (exists && !isActive)
            deleteAttachmentUploaderByAttachmentId(task.attachmentId());
        else if (!exists && isActive)
            createAttachmentUploader(task);
    }
}

void AttachmentUploaderPool::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::AttachmentUpdated:
    case EngineEventType::AttachmentDeleted:
    case EngineEventType::AttachmentUploadTaskCreated:
    case EngineEventType::AttachmentUploadTaskUpdated:
    case EngineEventType::AttachmentUploadTaskDeleted:
        reviseAttachmentUploaders();
        break;
    default:
        break;
    }
}

// Leaving the logged-in state drops the uploaders but not the tasks. At the next login new
// uploaders are made from the active tasks, and those with a checksum continue from the part the
// server already has.
void AttachmentUploaderPool::onNetworkStateChanged()
{
    if (m_network->networkState() == NetworkState::LoggedIn) {
        reviseAttachmentUploaders();
        return;
    }
    for (AttachmentUploader *uploader : m_uploaders)
        uploader->deleteLater();
    m_uploaders.clear();
}

} // namespace controller_impl
