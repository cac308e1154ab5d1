/*
 * Reads chunks on worker threads and hands them out in the order of the requests. Each request
 * gets a growing sequence number; a result that overtakes an earlier one waits in a map until its
 * turn comes. Workers use only copied values and a file object of their own, so the maps and the
 * offset are touched solely on the reader's thread and need no lock.
 */
#include "impl/AttachmentUploadFileReader.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace controller_impl {

AttachmentUploadFileReader::AttachmentUploadFileReader(const QString &filePathName, QObject *parent)
    : QObject(parent)
    , m_filePathName(filePathName)
    , m_file(filePathName)
{
    // A failed open is only logged here; readNextChunk() reports it to the caller by returning
    // false.
    if (!m_file.open(QIODevice::ReadOnly))
        qCritical().noquote() << "Cannot open file for reading:" << filePathName << ";" << m_file.errorString();
}

AttachmentUploadFileReader::~AttachmentUploadFileReader()
{
    // Reads still running end on the pool with their own file; their answers are dropped
    // with the watchers, which are children of this object.
    m_file.close();
}

void AttachmentUploadFileReader::setNextChunkOffset(qint64 offset)
{
    m_isFirstChunk = false;
    m_nextChunkOffset = offset;
    cancelPendingChunks();
}

bool AttachmentUploadFileReader::hasMoreChunks() const
{
    // True before the first read even for an empty file, so that it yields one chunk of 0 bytes.
    // Setting an offset ends this special case.
    if (m_isFirstChunk)
        return true;
    return m_file.isOpen() && m_nextChunkOffset < m_file.size();
}

bool AttachmentUploadFileReader::readNextChunk(qint64 maxSize)
{
    m_isFirstChunk = false;
    if (!m_file.isOpen()) {
        qCritical().noquote() << "File is not open:" << m_filePathName << ";" << m_file.errorString();
        return false;
    }
    const qint64 offset = m_nextChunkOffset;
    const quint64 sequence = m_nextSequence++;
    m_pendingChunks.insert(sequence, PendingChunk{offset, maxSize});
    // Moves on as if the chunk were full, so the next one can be requested before this one is
    // read; onReadFinished corrects the offset at the end of the file.
    m_nextChunkOffset += maxSize;
    auto *watcher = new QFutureWatcher<ReadResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, sequence] {
        const ReadResult result = watcher->result();
        watcher->deleteLater();
        onReadFinished(sequence, result);
    });
    // Set only after the connection above, so that a read which ends at once is not missed.
    watcher->setFuture(QtConcurrent::run(&AttachmentUploadFileReader::read, m_filePathName, offset, maxSize));
    return true;
}

void AttachmentUploadFileReader::cancelPendingChunks()
{
    m_pendingChunks.clear();
    m_earlyResults.clear();
}

AttachmentUploadFileReader::ReadResult AttachmentUploadFileReader::read(const QString &filePathName, qint64 offset,
                                                                        qint64 maxSize)
{
    QFile file(filePathName);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult{ReadResult::CannotOpen, QByteArray(), file.errorString()};
    if (!file.seek(offset))
        return ReadResult{ReadResult::CannotSeek, QByteArray(), file.errorString()};
    const QByteArray data = file.read(maxSize);
    // An empty result may simply mean the end of the file, so the error state decides about
    // failure.
    if (file.error() != QFileDevice::NoError)
        return ReadResult{ReadResult::CannotRead, QByteArray(), file.errorString()};
    return ReadResult{ReadResult::Read, data, QString()};
}

void AttachmentUploadFileReader::onReadFinished(quint64 sequence, const ReadResult &result)
{
    // A cancelled chunk is no longer pending, and its late result is dropped here.
    if (!m_pendingChunks.contains(sequence))
        return;
    m_earlyResults.insert(sequence, result);
    // In the order asked for; a handler may ask for more or set the offset meanwhile.
    while (!m_pendingChunks.isEmpty() && m_earlyResults.contains(m_pendingChunks.firstKey())) {
        const quint64 next = m_pendingChunks.firstKey();
        // Both entries are removed before the signal, so a handler that asks for more sees the
        // correct pending count.
        const PendingChunk chunk = m_pendingChunks.take(next);
        const ReadResult answer = m_earlyResults.take(next);
        if (answer.status != ReadResult::Read) {
            switch (answer.status) {
            case ReadResult::CannotOpen:
                qCritical().noquote() << "File is not open:" << m_filePathName << ";" << answer.errorString;
                break;
            case ReadResult::CannotSeek:
                qCritical().noquote() << "Cannot seek to offset:" << chunk.offset << ";" << answer.errorString;
                break;
            default:
                qCritical().noquote() << "Cannot read file:" << chunk.offset << ";" << answer.errorString;
                break;
            }
            // The offset stays at the chunk that failed; nothing after it is sent.
            m_nextChunkOffset = chunk.offset;
            cancelPendingChunks();
            emit chunkRead(chunk.offset, std::nullopt);
            return;
        }
        // With chunks of 100 bytes and a file of 250, the read at 200 returns 50 bytes. The next
        // offset becomes 250, and hasMoreChunks() turns false.
        if (answer.data.size() < chunk.maxSize) {
            // The end of the file: chunks asked for behind it would come back empty.
            m_nextChunkOffset = chunk.offset + answer.data.size();
            cancelPendingChunks();
        }
        emit chunkRead(chunk.offset, answer.data);
    }
}

} // namespace controller_impl
