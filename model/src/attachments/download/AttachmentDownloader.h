#pragma once

#include "AntiCongestionQueue.h"
#include "Attachment.h"
#include "AttachmentDownloaderState.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

class DataProcessingSpeedMeter;
class DownloadedFileBase;
class Engine;
class EngineEvent;
class ModelEvent;
class Network;
namespace client_server_protocol {
class AttachmentChunkResponse;
class NetworkMessage;
} // namespace client_server_protocol

// Fetches one attachment in chunks while its download task is Active: up to five chunk
// requests in flight, the chunk size adapted to the response times, every answer matched
// to its request and written in order to the partial file. The file work runs on the
// given thread: the downloader hands the chunks over and goes on when their writes are
// reported.
class AttachmentDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 InitialChunkSize = 131072;
    static constexpr qint64 MaxChunkSize = 7340032;
    // Restarts after a failed chunk before the download fails.
    static constexpr int MaxRestarts = 3;
    // Downloads whose bytes did not match the attachment's checksum started over, before
    // the download fails.
    static constexpr int MaxChecksumMismatchRestarts = 1;

    AttachmentDownloader(const Attachment &attachment, const QString &filePathName, Engine *engine, Network *network,
                         QThread *fileThread, QObject *parent);
    ~AttachmentDownloader() override;

    qint64 attachmentId() const;
    DataProcessingSpeedMeter *speedMeter() const { return m_speedMeter; }
    AttachmentDownloaderState state() const { return m_state; }
    qint64 chunkSize() const { return m_chunkSize; }
    // File work handed over whose report has not come yet.
    int pendingFileJobCount() const { return m_pendingFileJobs; }

    // Set by the views right after (re)creating the task of a download to open when done.
    bool m_openFileWhenCompleted = false;

signals:
    void aboutToBeDestroyed(AttachmentDownloader *downloader);
    void modelEvent(const ModelEvent &event);

public slots:
    void onLoginStatusChanged(bool isLoggedIn);
    void onIncomingNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    void handle(const client_server_protocol::AttachmentChunkResponse &response);
    void beginSendingAttachmentChunkRequestsToServer();
    void sendNextAttachmentChunkRequestsToServer();
    void onEngineEvent(const EngineEvent &event);
    void onAppendReported(qint64 offset, qint64 bytesWritten, bool isAppended, bool isCompleted,
                          bool isChecksumMismatch);
    void onFinalizeReported(bool isFinalized, bool isChecksumMismatch);

public:
    void setState(AttachmentDownloaderState state);
    bool appendToFile(qint64 offset, const QByteArray &data);
    void updateDownload();

private:
    // Starts again from the bytes written, or fails after MaxRestarts tries in a row.
    void restartOrFail();
    // Runs a job on the file's thread; counted until its report comes, when reporting.
    template <typename Job>
    void handOver(Job job, bool isReported);
    void onChecksumMismatch();

    Attachment m_attachment;
    AttachmentDownloaderState m_state;
    DownloadedFileBase *m_downloadedFile;
    Engine *m_engine;
    Network *m_network;
    DataProcessingSpeedMeter *m_speedMeter;
    qint64 m_nextChunkOffset = 0;
    qint64 m_chunkSize = InitialChunkSize;
    AntiCongestionQueue m_antiCongestionQueue;
    struct ChunkRange
    {
        qint64 offset;
        qint64 length;
    };
    // Request id to what it asked for, for the requests of the current round.
    QHash<int, ChunkRange> m_requestsInFlight;
    // Answers that came before the ones in front of them, by offset.
    QMap<qint64, QByteArray> m_earlyChunks;
    int m_restarts = 0;
    // Bytes on disk as last reported, and bytes handed over for writing (on disk or on
    // their way): the next chunk must start at the latter.
    qint64 m_bytesWritten = 0;
    qint64 m_bytesHandedOver = 0;
    int m_pendingFileJobs = 0;
    // Chunks after whose write the window is refilled: the last one of every answer.
    QSet<qint64> m_refillAfterOffsets;
    int m_checksumMismatches = 0;
    // A completed file whose finalisation failed stays on disk for the next attempt.
    bool m_keepPartialFile = false;
};

Q_DECLARE_METATYPE(AttachmentDownloader *)
