/*
 * Hashes the file chunk by chunk on a pool thread. Each run ends with one `finished` signal,
 * carrying a digest or an error, unless it is interrupted.
 */
#include "file_hash_calculator/FileHashCalculatorTask.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

namespace {

constexpr qint64 ChunkSize = 10485760;
constexpr qint64 ProgressIntervalMs = 500;

} // namespace

FileHashCalculatorTask::FileHashCalculatorTask(const QString &filePathName)
    : m_filePathName(filePathName)
{
}

void FileHashCalculatorTask::runMonitored()
{
    if (isInterruptionRequested())
        return;
    QElapsedTimer timer;
    timer.start();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QFile file(m_filePathName);
    if (!file.open(QIODevice::ReadOnly)) {
        emit finished(QByteArray(), QStringLiteral("Cannot open file: ") + m_filePathName
                                        + QStringLiteral("; ") + file.errorString());
        return;
    }
    // Taken once, as the loop's end. An empty file skips the loop and yields the SHA-1 of no data.
    const qint64 bytesTotal = file.size();
    while (file.pos() < bytesTotal) {
        if (isInterruptionRequested())
            return;
        const QByteArray chunk = file.read(ChunkSize);
        // No data before the expected end means a read error or a file that has shrunk; without
        // this exit the loop would never end.
        if (chunk.isEmpty()) {
            emit finished(QByteArray(), QStringLiteral("Cannot read file: ") + m_filePathName
                                            + QStringLiteral("; ") + file.errorString());
            return;
        }
        hash.addData(chunk);
        // A file read within the interval reports no progress at all.
        if (timer.elapsed() > ProgressIntervalMs) {
            timer.restart();
            emit progress(file.pos(), bytesTotal);
        }
    }
    emit finished(hash.result(), QString());
}
