/*
 * Downloads one attachment by keeping a window of chunk requests open and passing the answers, in
 * offset order, to a file object on another thread. An answer goes from onIncomingNetworkMessage
 * to handle, which matches it to its request, holds it back if it came early, and hands it over
 * through appendToFile; onAppendReported then refills the window or ends the download.
 * m_bytesHandedOver runs ahead of m_bytesWritten while writes are queued, and new rounds start
 * from the former. The task stored in the engine decides whether the download runs or pauses, and
 * the outcome is written back to it.
 */
#include "AttachmentDownloader.h"

#include "AttachmentDownloadTaskEngine.h"
#include "DownloadedFileBase.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "ModelEvents.h"
#include "Network.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "misc/DataProcessingSpeedMeter.h"

#include <QDebug>

#include <algorithm>

using client_server_protocol::AttachmentChunkRequest;
using client_server_protocol::AttachmentChunkResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;

AttachmentDownloader::AttachmentDownloader(const Attachment &attachment, const QString &filePathName,
                                           Engine *engine, Network *network, QThread *fileThread, QObject *parent)
    : QObject(parent)
    , m_attachment(attachment)
    , m_downloadedFile(DownloadedFileBase::create(attachment, filePathName, nullptr))
    , m_engine(engine)
    , m_network(network)
    , m_speedMeter(new DataProcessingSpeedMeter(this))
{
    // Read while the file still belongs to this thread. A partial file of 300000 bytes makes the
    // first request start at offset 300000.
    m_bytesWritten = m_downloadedFile->bytesWritten();
    m_bytesHandedOver = m_bytesWritten;
    // Only an object without a parent can change threads, hence the nullptr above. Reports emitted
    // on the file thread then arrive here as queued signals.
    m_downloadedFile->moveToThread(fileThread);
    connect(m_downloadedFile, &DownloadedFileBase::appendReported, this, &AttachmentDownloader::onAppendReported);
    connect(m_downloadedFile, &DownloadedFileBase::finalizeReported, this,
            &AttachmentDownloader::onFinalizeReported);
    m_speedMeter->onProgress(m_bytesWritten, attachment.fileSize());
    connect(m_engine, &Engine::engineEvent, this, &AttachmentDownloader::onEngineEvent);
    connect(m_network, &Network::networkMessage, this, &AttachmentDownloader::onIncomingNetworkMessage);
    connect(m_network, &Network::loginStatusChanged, this, &AttachmentDownloader::onLoginStatusChanged);
    // Comes last because it may send requests at once, and the connections for their answers must
    // exist by then. If the task is missing, the deletion waits for the event loop, so the creator
    // can still finish its own connections.
    updateDownload();
}

AttachmentDownloader::~AttachmentDownloader()
{
    emit aboutToBeDestroyed(this);
    // On its thread, after the file work handed over before.
    m_downloadedFile->deleteLater();
}

qint64 AttachmentDownloader::attachmentId() const
{
    return m_attachment.attachmentId();
}

// Queued calls run in the order they were posted, so a removal handed over after two appends runs
// after both. isReported must be true just for jobs that answer with appendReported or
// finalizeReported, whose handlers lower the count; a wrong flag would keep it off zero and block
// the finalisation in beginSendingAttachmentChunkRequestsToServer.
template <typename Job>
void AttachmentDownloader::handOver(Job job, bool isReported)
{
    if (isReported)
        ++m_pendingFileJobs;
    QMetaObject::invokeMethod(m_downloadedFile, std::move(job), Qt::QueuedConnection);
}

void AttachmentDownloader::updateDownload()
{
    const AttachmentDownloadTask task =
        m_engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId());
    if (task.isNull()) {
        qCritical().noquote() << "AttachmentDownloadTask not bount by attachmentId=" << attachmentId();
        deleteLater();
        return;
    }
    // setState resets the chunk size even when the state stays the same. The comparisons below
    // keep an adapted size when the task is updated without a change of state.
    switch (task.state().value()) {
    case AttachmentDownloadTaskState::Active:
        // An existing target stays untouched until the download replaces it.
        if (m_state != AttachmentDownloaderState::InProgress)
            setState(AttachmentDownloaderState::InProgress);
        break;
    case AttachmentDownloadTaskState::Paused:
        if (m_state != AttachmentDownloaderState::Paused)
            setState(AttachmentDownloaderState::Paused);
        break;
    case AttachmentDownloadTaskState::Completed:
        // Needs no action: setState, which stores this value, has scheduled the deletion before.
        break;
    }
}

void AttachmentDownloader::setState(AttachmentDownloaderState state)
{
    m_chunkSize = InitialChunkSize;
    if (state.value() == m_state.value())
        return;
    // Stored before the work below, because changing the task can lead back into onEngineEvent.
    m_state = state;
    switch (m_state.value()) {
    case AttachmentDownloaderState::InProgress:
        // When offline, nothing is sent; onLoginStatusChanged starts the round after the login.
        if (m_network->isLoggedIn())
            beginSendingAttachmentChunkRequestsToServer();
        break;
    case AttachmentDownloaderState::Paused:
        // Requests in flight are not cancelled. Their answers are still matched in handle and then
        // dropped, while chunks handed over earlier are still written.
        m_speedMeter->suspend();
        break;
    // m_keepPartialFile must be set before this state is entered, since the deletion event decides
    // by it whether the partial file is removed.
    case AttachmentDownloaderState::Failed:
        // The deletion event comes back to onEngineEvent, which ends this downloader.
        m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId());
        m_speedMeter->suspend();
        break;
    case AttachmentDownloaderState::Completed: {
        // Deferred, so that the rest of this branch and the callers up the stack still work on a
        // live object.
        deleteLater();
        m_speedMeter->suspend();
        AttachmentDownloadTaskEngine *tasks = m_engine->attachmentDownloadTaskEngine();
        const AttachmentDownloadTask task = tasks->findAttachmentDownloadTaskByAttachmentId(attachmentId());
        if (task.isNull() || task.state() == AttachmentDownloadTaskState::Completed)
            break;
        const AttachmentDownloadTask completed(task.attachmentId(), task.filePathName(),
                                               AttachmentDownloadTaskState::Completed);
        tasks->updateAttachmentDownloadTask(completed);
        // The task is stored as Completed before the signal, so a receiver that looks it up finds
        // that state.
        if (m_openFileWhenCompleted)
            emit modelEvent(OpenAttachmentFileRequestedModelEvent(completed));
        break;
    }
    case AttachmentDownloaderState::Initial:
        break;
    }
}

// Starts a new round at m_bytesHandedOver. Forgetting the old requests makes their late answers
// fail the lookup in handle, so they can neither be written nor free a place in the new queue.
// Early chunks are dropped and asked for again.
void AttachmentDownloader::beginSendingAttachmentChunkRequestsToServer()
{
    m_requestsInFlight.clear();
    m_earlyChunks.clear();
    m_refillAfterOffsets.clear();
    m_antiCongestionQueue.reset();
    // A zero-length attachment with nothing written also lands here: 0 equals 0, so it is
    // finalised without a request.
    if (m_bytesHandedOver == m_attachment.fileSize()) {
        // Every byte is on disk already (an earlier finalisation failed): finish without
        // asking for anything. Bytes still on their way finish with their write.
        if (m_pendingFileJobs == 0) {
            DownloadedFileBase *file = m_downloadedFile;
            handOver([file] { file->finalizeAndReport(); }, true);
        }
        return;
    }
    m_nextChunkOffset = m_bytesHandedOver;
    sendNextAttachmentChunkRequestsToServer();
}

void AttachmentDownloader::sendNextAttachmentChunkRequestsToServer()
{
    // The size is adapted once per call, not per request. From 131072, a multiplier of 2 gives
    // 262144, while 0.5 is clamped back to 131072. The upper limit also keeps the later cast to
    // int lossless.
    const double adapted = double(m_chunkSize) * m_antiCongestionQueue.correctionMultiplier();
    m_chunkSize = std::clamp(qint64(adapted), InitialChunkSize, MaxChunkSize);
    // Nothing is asked for past the end of the file: the server has no bytes there.
    const qint64 fileSize = m_attachment.fileSize();
    while (!m_antiCongestionQueue.isFull() && m_nextChunkOffset < fileSize) {
        // The last request is cut to fit: a file of 300000 bytes with chunks of 131072 is asked
        // for as 131072, 131072 and 37856 bytes.
        const qint64 length = std::min(m_chunkSize, fileSize - m_nextChunkOffset);
        const AttachmentChunkRequest request(Request::nextRequestId(), attachmentId(), m_nextChunkOffset,
                                             int(length));
        m_requestsInFlight.insert(request.requestId(), ChunkRange{m_nextChunkOffset, length});
        m_nextChunkOffset += length;
        m_antiCongestionQueue.append(request.requestId());
        m_network->sendToServer(request);
    }
}

void AttachmentDownloader::onIncomingNetworkMessage(const NetworkMessage &networkMessage)
{
    if (networkMessage.type() == NetworkMessageType::AttachmentChunkResponse)
        handle(static_cast<const AttachmentChunkResponse &>(networkMessage));
}

void AttachmentDownloader::handle(const AttachmentChunkResponse &response)
{
    // The network signal reaches each connected downloader, so answers for other attachments leave
    // quietly here, before the lookup below would log them as errors.
    if (response.attachmentId() != attachmentId())
        return;
    const auto inFlight = m_requestsInFlight.constFind(response.requestId());
    if (inFlight == m_requestsInFlight.cend()) {
        // Not asked for in the current round: a late answer, or none of ours.
        qCritical().noquote() << "Failed: requestId != response.requestId()";
        return;
    }
    // Both values are copied out because the erase invalidates the iterator.
    const qint64 requestedOffset = inFlight.value().offset;
    const qint64 requestedLength = inFlight.value().length;
    // The request is settled before the state check, so answers that arrive during a pause are
    // accounted for too.
    m_requestsInFlight.erase(inFlight);
    m_antiCongestionQueue.takeFirst(); // one answer in: one place free, one wait time measured

    if (m_state != AttachmentDownloaderState::InProgress)
        return;
    const qint64 fileSize = m_attachment.fileSize();
    if (requestedOffset >= fileSize)
        return; // a request past the end of the file
    // An empty answer counts as a failure. Taken as a short chunk, it would clear the restart
    // count and ask for the same range without end.
    if (response.error().hasError() || response.offset() != requestedOffset || response.data().isEmpty()) {
        qCritical().noquote() << "Failed" << response.error().toString();
        restartOrFail();
        return;
    }
    // With 131072 bytes handed over, an answer at 262144 waits here until the one at 131072 is in.
    // The window is refilled right away, because no write will be reported for this chunk yet.
    if (response.offset() > m_bytesHandedOver) {
        m_earlyChunks.insert(response.offset(), response.data());
        sendNextAttachmentChunkRequestsToServer();
        return;
    }
    // These bytes have been handed over already, and appending them again would duplicate them.
    if (response.offset() < m_bytesHandedOver)
        return;

    // Measured against what was asked for and what the file still holds, so a smaller final chunk
    // is not short. If 131072 bytes were asked for at offset 0 and 100000 came, the next round
    // starts at 100000.
    const bool isShort = response.data().size() < std::min<qint64>(requestedLength, fileSize - requestedOffset);
    if (!appendToFile(response.offset(), response.data()))
        return;
    // If the answer at 0 arrives while chunks at 131072 and 262144 wait, all three are handed over
    // in this call and lastOffset ends at 262144. One refill then follows the whole run instead of
    // one per chunk.
    qint64 lastOffset = response.offset();
    while (m_state == AttachmentDownloaderState::InProgress && !m_earlyChunks.isEmpty()
           && m_earlyChunks.firstKey() == m_bytesHandedOver) {
        lastOffset = m_earlyChunks.firstKey();
        if (!appendToFile(lastOffset, m_earlyChunks.take(lastOffset)))
            return;
    }
    if (m_state != AttachmentDownloaderState::InProgress)
        return;
    m_restarts = 0;
    if (isShort) {
        // The answers after a short chunk no longer line up: ask again from here.
        beginSendingAttachmentChunkRequestsToServer();
        return;
    }
    // The window is refilled once these bytes are on disk.
    m_refillAfterOffsets.insert(lastOffset);
}

void AttachmentDownloader::restartOrFail()
{
    // The first three failures in a row restart the round and the fourth fails the download;
    // handle clears the count when a chunk is handed over.
    ++m_restarts;
    if (m_restarts > MaxRestarts) {
        setState(AttachmentDownloaderState::Failed);
        return;
    }
    // An offline failure still counts, but the new round waits for onLoginStatusChanged.
    if (m_network->isLoggedIn())
        beginSendingAttachmentChunkRequestsToServer();
}

// Callers first set m_bytesHandedOver to what is left on disk, as the new round starts there. The
// first mismatch restarts and the second fails; unlike m_restarts, this count is not cleared by
// progress.
void AttachmentDownloader::onChecksumMismatch()
{
    // The bytes are gone; the download starts over from the first one, once.
    if (++m_checksumMismatches > MaxChecksumMismatchRestarts) {
        setState(AttachmentDownloaderState::Failed);
        return;
    }
    if (m_network->isLoggedIn())
        beginSendingAttachmentChunkRequestsToServer();
}

// The offset must equal m_bytesHandedOver. The counter advances before the write happens, so that
// the next chunk can follow without waiting.
bool AttachmentDownloader::appendToFile(qint64 offset, const QByteArray &data)
{
    if (m_state != AttachmentDownloaderState::InProgress)
        return false;
    // The file checks and writes the bytes on its thread; onAppendReported goes on.
    m_bytesHandedOver = offset + data.size();
    // The job captures the file and not this, because it may run after the downloader is gone.
    DownloadedFileBase *file = m_downloadedFile;
    handOver([file, offset, data] { file->appendAndReport(offset, data); }, true);
    return true;
}

void AttachmentDownloader::onAppendReported(qint64 offset, qint64 bytesWritten, bool isAppended, bool isCompleted,
                                            bool isChecksumMismatch)
{
    // Count and refill mark are settled before the state check, since each report uses up its job
    // whatever the state. A mark cleared by a newer round reads as false, so the old write does
    // not refill the window a second time.
    --m_pendingFileJobs;
    m_bytesWritten = bytesWritten;
    const bool isRefillDue = m_refillAfterOffsets.remove(offset);
    if (m_state == AttachmentDownloaderState::Failed || m_state == AttachmentDownloaderState::Completed)
        return;
    // Tested before isAppended, so that a report carrying both signs restarts the download instead
    // of failing it.
    if (isChecksumMismatch) {
        // The file removed the bytes: everything is asked for again.
        m_bytesHandedOver = m_bytesWritten;
        onChecksumMismatch();
        return;
    }
    if (!isAppended) {
        // A complete file whose rename failed is kept for the next attempt.
        m_keepPartialFile = isCompleted;
        setState(AttachmentDownloaderState::Failed);
        return;
    }
    m_speedMeter->onProgress(bytesWritten, m_attachment.fileSize());
    // Accepted during a pause as well, since the last bytes may have been on their way when it
    // began.
    if (isCompleted) {
        setState(AttachmentDownloaderState::Completed);
        return;
    }
    if (isRefillDue && m_state == AttachmentDownloaderState::InProgress)
        sendNextAttachmentChunkRequestsToServer();
}

void AttachmentDownloader::onFinalizeReported(bool isFinalized, bool isChecksumMismatch)
{
    --m_pendingFileJobs;
    if (m_state == AttachmentDownloaderState::Failed || m_state == AttachmentDownloaderState::Completed)
        return;
    if (isFinalized) {
        setState(AttachmentDownloaderState::Completed);
    } else if (isChecksumMismatch) {
        // The report carries no size, so both counters are set back here before the restart.
        m_bytesWritten = 0;
        m_bytesHandedOver = 0;
        onChecksumMismatch();
    } else {
        // The partial file holds all the bytes, so the next attempt can go straight to finalising.
        m_keepPartialFile = true;
        setState(AttachmentDownloaderState::Failed);
    }
}

void AttachmentDownloader::onLoginStatusChanged(bool isLoggedIn)
{
    // A login opens a new round even if requests were pending; bytes handed over are not asked for
    // again.
    if (isLoggedIn && m_state == AttachmentDownloaderState::InProgress)
        beginSendingAttachmentChunkRequestsToServer();
}

void AttachmentDownloader::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::AttachmentDownloadTaskUpdated) {
        if (static_cast<const AttachmentDownloadTaskUpdatedEngineEvent &>(event).attachmentDownloadTask().attachmentId()
            == attachmentId())
            updateDownload();
    } else if (event.type() == EngineEventType::AttachmentDownloadTaskDeleted) {
        if (static_cast<const AttachmentDownloadTaskDeletedEngineEvent &>(event)
                .deletedAttachmentDownloadTask()
                .attachmentId()
            != attachmentId())
            return;
        if (!m_keepPartialFile) {
            // After the writes handed over before: none of them can bring the file back.
            DownloadedFileBase *file = m_downloadedFile;
            handOver([file] { file->removeFromDisk(); }, false);
        }
        // The destructor queues the file's own deletion behind the removal.
        deleteLater();
    }
}
