#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

namespace controller_impl {

// Reads an upload file chunk by chunk from a settable offset. The file is opened here, for
// its size; the chunks are read on the global thread pool, so that the GUI thread never
// waits for the disk, and come back through chunkRead in the order they were asked for.
class AttachmentUploadFileReader : public QObject
{
    Q_OBJECT

public:
    // What a read found out, on the worker; turned into the log lines on the GUI thread.
    struct ReadResult
    {
        enum Status { Read, CannotOpen, CannotSeek, CannotRead };

        Status status = Read;
        QByteArray data;
        QString errorString;
    };

    AttachmentUploadFileReader(const QString &filePathName, QObject *parent);
    ~AttachmentUploadFileReader() override;

    const QString &filePathName() const { return m_filePathName; }
    // The offset of the next chunk to ask for: behind the chunks asked for so far, which
    // are full-sized but at the end of the file.
    qint64 nextChunkOffset() const { return m_nextChunkOffset; }
    // Also forgets the chunks still being read: their answers never come.
    void setNextChunkOffset(qint64 offset);
    bool hasMoreChunks() const;
    // Chunks asked for whose answer has not come yet.
    int pendingChunkCount() const { return int(m_pendingChunks.size()); }
    // Asks for at most maxSize bytes at the next offset; false, logged, when the file is not
    // open. chunkRead answers exactly once, unless the offset is set again first.
    bool readNextChunk(qint64 maxSize);
    // Forgets the chunks still being read.
    void cancelPendingChunks();

    // The read itself, as the worker does it.
    static ReadResult read(const QString &filePathName, qint64 offset, qint64 maxSize);

signals:
    // The bytes at offset (fewer than asked at the end of the file, possibly none), or no
    // value when they could not be read (logged); the chunks asked for after a failed one
    // are forgotten.
    void chunkRead(qint64 offset, const std::optional<QByteArray> &chunk);

private:
    struct PendingChunk
    {
        qint64 offset = 0;
        qint64 maxSize = 0;
    };

    void onReadFinished(quint64 sequence, const ReadResult &result);

    QString m_filePathName;
    qint64 m_nextChunkOffset = 0;
    QFile m_file;
    bool m_isFirstChunk = true;
    // Reads by the order they were asked for, and the answers that came before an earlier one.
    quint64 m_nextSequence = 0;
    QMap<quint64, PendingChunk> m_pendingChunks;
    QMap<quint64, ReadResult> m_earlyResults;
};

} // namespace controller_impl
