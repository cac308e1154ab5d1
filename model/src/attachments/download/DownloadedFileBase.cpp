#include "DownloadedFileBase.h"

#include "AndroidDownloadedFile.h"
#include "DefaultDownloadedFile.h"

#include <QDebug>

DownloadedFileBase *DownloadedFileBase::create(const Attachment &attachment, const QString &filePathName,
                                               QObject *parent)
{
    if (isAndroidContentUrl(filePathName))
        return new AndroidDownloadedFile(attachment, filePathName, parent);
    return new DefaultDownloadedFile(attachment, filePathName, parent);
}

bool DownloadedFileBase::isAndroidContentUrl(const QString &)
{
    return false;
}

DownloadedFileBase::DownloadedFileBase(const Attachment &attachment, const QString &filePathName, QObject *parent)
    : QObject(parent)
    , m_attachment(attachment)
    , m_filePathName(filePathName)
{
}

bool DownloadedFileBase::append(qint64 offset, const QByteArray &data)
{
    if (!ensureFileOpen())
        return false;
    if (offset + data.size() > m_attachment.fileSize()) {
        qCritical().noquote() << "Attempt to write past file max size.";
        return false;
    }
    if (offset != m_bytesWritten) {
        qCritical().noquote() << "Invalid file data sequence.";
        return false;
    }
    const qint64 written = write(data.constData(), data.size());
    if (written == -1) {
        qCritical().noquote() << "File write error: " + m_errorString;
        return false;
    }
    if (written != data.size()) {
        qCritical().noquote() << "actuallyWritten != data.size(): " + m_errorString;
        if (written > 0)
            m_bytesWritten += written;
        return false;
    }
    m_bytesWritten += written;
    if (isDownloadCompleted())
        return finalize();
    return true;
}

bool DownloadedFileBase::finalize()
{
    // An empty attachment has no partial file before this.
    if (!ensureFileOpen())
        return false;
    if (finalizeDownload())
        return true;
    qCritical().noquote() << "Failed to finalize file download:" << m_errorString;
    return false;
}

void DownloadedFileBase::appendAndReport(qint64 offset, const QByteArray &data)
{
    const bool isAppended = append(offset, data);
    emit appendReported(offset, m_bytesWritten, isAppended, isDownloadCompleted());
}

void DownloadedFileBase::finalizeAndReport()
{
    emit finalizeReported(finalize());
}

void DownloadedFileBase::removeFromDisk()
{
    if (!doRemoveFromDisk())
        qCritical().noquote() << "Failed to remove downloaded file from disk:" << m_errorString;
}
