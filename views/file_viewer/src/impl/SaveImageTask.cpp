/*
 * Saves a picture in one of two modes, a copy in chunks or a PNG encoding. Both write through
 * QSaveFile, so the target changes only when commit succeeds, and `done` carries that result.
 */
#include "impl/SaveImageTask.h"

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

namespace file_viewer_impl {

SaveImageTask::SaveImageTask(const QString &sourceFilePathName, const QImage &image,
                             const QString &targetFilePathName)
    : m_sourceFilePathName(sourceFilePathName)
    , m_image(image)
    , m_targetFilePathName(targetFilePathName)
{
}

SaveImageTask *SaveImageTask::copyFile(const QString &sourceFilePathName, const QString &targetFilePathName)
{
    return new SaveImageTask(sourceFilePathName, QImage(), targetFilePathName);
}

SaveImageTask *SaveImageTask::writePng(const QImage &image, const QString &targetFilePathName)
{
    return new SaveImageTask(QString(), image, targetFilePathName);
}

void SaveImageTask::runMonitored()
{
    // The empty source path is what marks a task made by writePng; no separate mode is stored.
    emit done(m_sourceFilePathName.isEmpty() ? write() : copy());
}

bool SaveImageTask::copy() const
{
    QFile source(m_sourceFilePathName);
    QSaveFile target(m_targetFilePathName);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunkSize = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        // The loop runs only before the end of the source, so an empty chunk means a failed read.
        // A short write, as on a full disk, gives up as well.
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    // Leaving the loop does not prove a full read, so a read error still discards the copy.
    if (source.error() != QFileDevice::NoError) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

bool SaveImageTask::write() const
{
    QSaveFile target(m_targetFilePathName);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&target, "png");
    if (!writer.write(m_image)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace file_viewer_impl
