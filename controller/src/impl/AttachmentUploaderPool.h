#pragma once

#include "AntiCongestionQueue.h"
#include "AttachmentUploadTask.h"
#include "impl/AttachmentUploadFileReader.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

class Engine;
class EngineEvent;
class FileHashCalculator;
class GreenTimer;
class Network;

namespace client_server_protocol {
class NetworkMessage;
}

namespace controller_impl {

// Drives one attachment through the server's upload states: the file's checksum, then
// the chunks through a window of five requests whose size follows the answer times,
// resuming at the server's offset. A refused chunk, an answer out of order or no answer
// within AnswerTimeoutMs starts the upload again from the server's file info; after
// MaxRestarts such restarts in a row the upload is reported failed to the server and its
// task is removed.
class AttachmentUploader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MinChunkSize = 10240;
    static constexpr qint64 MaxChunkSize = 0x700000;
    static constexpr int AnswerTimeoutMs = 30000;
    static constexpr int MaxRestarts = 3;

    AttachmentUploader(const AttachmentUploadTask &task, Engine *engine, Network *network, QObject *parent);

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 chunkSize() const { return m_chunkSize; }

public slots:
    void onFileHashCalculatorProgress(const qint64 &bytesProcessed, const qint64 &bytesTotal);
    void onFileHashCalculatorFinished(const QByteArray &result, const QString &errorString);
    void onEngineEvent(const EngineEvent &event);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);

private:
    void startAttachmentUpload();
    void restartFileHashCalculator();
    void sendAppendAttachmentChunkRequestsToServer();
    void onChunkRead(qint64 offset, const std::optional<QByteArray> &chunk);
    // Something was sent that the server answers: its answer is due within the time-out.
    void awaitAnswer();
    void onAnswerOverdue();
    void restartOrFail(const QString &reason);

    qint64 m_attachmentId;
    Engine *m_engine;
    Network *m_network;
    AttachmentUploadFileReader *m_chunker;
    qint64 m_chunkSize = MinChunkSize;
    AntiCongestionQueue m_queue;
    QPointer<FileHashCalculator> m_fileHashCalculator;
    // The chunk requests of the current round still waiting for their answer.
    QSet<int> m_chunkRequestIds;
    GreenTimer *m_answerTimer;
    int m_restartCount = 0;
};

// One uploader per Active upload task while logged in.
class AttachmentUploaderPool : public QObject
{
    Q_OBJECT

public:
    AttachmentUploaderPool(Engine *engine, Network *network, QObject *parent);

    void createAttachmentUploader(const AttachmentUploadTask &task);
    AttachmentUploader *findAttachmentUploaderByAttachmentId(qint64 attachmentId) const;
    void deleteAttachmentUploaderByAttachmentId(qint64 attachmentId);
    void deleteAttachmentUploadersWithNoAttachmentUploadTask();
    void reviseAttachmentUploaders();
    const QList<AttachmentUploader *> &uploaders() const { return m_uploaders; }

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onNetworkStateChanged();

private:
    Engine *m_engine;
    Network *m_network;
    QList<AttachmentUploader *> m_uploaders;
};

} // namespace controller_impl
