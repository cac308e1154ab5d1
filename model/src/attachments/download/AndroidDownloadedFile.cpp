/*
 * Answers the file side of a download with refusals: opening, removing and hashing set an error
 * string and return false or an empty array, without touching m_file.
 */
#include "AndroidDownloadedFile.h"

#include <QFileInfo>
#include <QUrl>

// The path is percent-encoded once, and the same string names the QFile and the size lookup, so a
// space becomes %20 in both. m_url has to stay declared before m_file, which is built from it.
AndroidDownloadedFile::AndroidDownloadedFile(const Attachment &attachment, const QString &filePathName,
                                             QObject *parent)
    : DownloadedFileBase(attachment, filePathName, parent)
    , m_url(QUrl(filePathName).toString(QUrl::FullyEncoded))
    , m_file(std::make_unique<QFile>(m_url))
{
    setBytesWritten(QFileInfo(m_url).exists() ? QFileInfo(m_url).size() : 0);
}

AndroidDownloadedFile::~AndroidDownloadedFile() = default;

bool AndroidDownloadedFile::ensureFileOpen()
{
    setErrorString(QStringLiteral("Not an Android"));
    return false;
}

qint64 AndroidDownloadedFile::write(const char *data, qint64 size)
{
    const qint64 written = m_file->write(data, size);
    setErrorString(m_file->errorString());
    return written;
}

bool AndroidDownloadedFile::finalizeDownload()
{
    m_file->close();
    return true;
}

bool AndroidDownloadedFile::doRemoveFromDisk()
{
    setErrorString(QStringLiteral("Not an Android"));
    return false;
}

QByteArray AndroidDownloadedFile::sha1OfWrittenBytes()
{
    setErrorString(QStringLiteral("Not an Android"));
    return QByteArray();
}
