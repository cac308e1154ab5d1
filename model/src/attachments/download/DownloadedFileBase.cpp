/*
 * Accepts an attachment's bytes in order, keeps a running SHA-1 beside the write count, and has
 * the target file put in place once the checksum agrees. Subclasses do the file work through the
 * virtual functions, and create chooses the subclass by the kind of path. append calls finalize
 * itself on reaching the full size; finalize can also be called alone, as an empty attachment
 * needs. The ...AndReport functions wrap these two and emit their results.
 */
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
    // For a file size of 10, 3 bytes at offset 8 would end at 11 and are refused, while 2 bytes
    // end at 10 and complete the download.
    if (offset + data.size() > m_attachment.fileSize()) {
        qCritical().noquote() << "Attempt to write past file max size.";
        return false;
    }
    // A repeated chunk is refused just as a gap is, so the count is also the offset of the next
    // byte expected.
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
        // The bytes written are counted, not hashed: the check reads them back.
        if (written > 0)
            m_bytesWritten += written;
        return false;
    }
    // The running hash is usable only while it covers the bytes from the first one on. If a
    // subclass sets the count to 1000 for bytes already there, 0 hashed bytes differ from 1000, no
    // chunk is added, and writtenBytesSha1 reads the bytes back instead. A short write has the
    // same effect.
    if (m_hashedBytes == m_bytesWritten) {
        m_hash.addData(data);
        m_hashedBytes += written;
    }
    m_bytesWritten += written;
    // The result is now that of finalize, so false can be returned although the chunk itself was
    // written.
    if (isDownloadCompleted())
        return finalize();
    return true;
}

bool DownloadedFileBase::finalize()
{
    m_isChecksumMismatch = false;
    // An empty attachment has no partial file before this.
    if (!ensureFileOpen())
        return false;
    const QByteArray expected = m_attachment.fileChecksum();
    if (expected.isEmpty()) {
        qWarning().noquote() << "Attachment" << m_attachment.attachmentId()
                             << "has no checksum; its download is taken as it came";
    } else {
        const QByteArray actual = writtenBytesSha1();
        if (actual != expected) {
            qCritical().noquote() << "Checksum mismatch of the download of attachment" << m_attachment.attachmentId()
                                  << "; expected" << expected.toHex() << "got" << actual.toHex()
                                  << "; the bytes are removed";
            m_isChecksumMismatch = true;
            removeFromDisk();
            // Count and hash restart together: the next append must begin at offset 0, and its
            // bytes are hashed again from there.
            m_bytesWritten = 0;
            resetHash();
            return false;
        }
    }
    if (finalizeDownload())
        return true;
    qCritical().noquote() << "Failed to finalize file download:" << m_errorString;
    return false;
}

void DownloadedFileBase::appendAndReport(qint64 offset, const QByteArray &data)
{
    const bool isAppended = append(offset, data);
    // The count is read after append has returned, so a checksum mismatch is reported with 0 bytes
    // written.
    emit appendReported(offset, m_bytesWritten, isAppended, isDownloadCompleted(), !isAppended && m_isChecksumMismatch);
}

void DownloadedFileBase::finalizeAndReport()
{
    const bool isFinalized = finalize();
    emit finalizeReported(isFinalized, !isFinalized && m_isChecksumMismatch);
}

QByteArray DownloadedFileBase::writtenBytesSha1()
{
    if (m_hashedBytes == m_bytesWritten)
        return m_hash.result();
    return sha1OfWrittenBytes();
}

void DownloadedFileBase::resetHash()
{
    m_hash.reset();
    m_hashedBytes = 0;
}

void DownloadedFileBase::removeFromDisk()
{
    if (!doRemoveFromDisk())
        qCritical().noquote() << "Failed to remove downloaded file from disk:" << m_errorString;
}
