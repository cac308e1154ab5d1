/*
 * Collects a download's bytes in a partial file beside the target and renames it over the target
 * at the end. The partial name is derived from the attachment id, so a later attempt finds the
 * bytes and continues after them. The file has to be opened before write or finalizeDownload,
 * while hashing and removal also work on a closed one.
 */
#include "DefaultDownloadedFile.h"

#include "misc/DirUtil.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

DefaultDownloadedFile::DefaultDownloadedFile(const Attachment &attachment, const QString &filePathName,
                                             QObject *parent)
    : DownloadedFileBase(attachment, filePathName, parent)
    , m_file(std::make_unique<QFile>())
{
    m_file->setFileName(partiallyDownloadedFilePathName());
    // Bytes left by an earlier attempt count at once, before the file is opened.
    setBytesWritten(QFileInfo(m_file->fileName()).exists() ? QFileInfo(m_file->fileName()).size() : 0);
}

DefaultDownloadedFile::~DefaultDownloadedFile() = default;

QByteArray DefaultDownloadedFile::sha1Hash(qint64 value)
{
    char bytes[8];
    // The fixed byte order gives the same name on any machine: 1 is hashed as 01 00 00 00 00 00 00
    // 00.
    qToLittleEndian(value, bytes);
    return QCryptographicHash::hash(QByteArrayView(bytes, 8), QCryptographicHash::Sha1);
}

QString DefaultDownloadedFile::partiallyDownloadedFilePathName() const
{
    // Eight hash bytes become sixteen hex digits, which keep attachments with the same target name
    // apart. The partial file shares the target's folder because rename() cannot cross file
    // systems.
    const QString digits = QString::fromLatin1(sha1Hash(attachment().attachmentId()).left(8).toHex().toUpper());
    const QFileInfo target(filePathName());
    return QDir::cleanPath(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".part")
                           + digits);
}

bool DefaultDownloadedFile::ensureFileOpen()
{
    if (m_file->isOpen())
        return true;
    const QString folder = QFileInfo(m_file->fileName()).absolutePath();
    if (!DirUtil::mkpath(folder)) {
        qCritical().noquote() << "Cannot create directory:" << folder;
        return false;
    }
    // Append keeps the bytes already there; WriteOnly alone would truncate the file.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCritical().noquote() << QStringLiteral("Cannot open file \"%1\": %2").arg(m_file->fileName(), m_file->errorString());
        return false;
    }
    setBytesWritten(m_file->size());
    return true;
}

qint64 DefaultDownloadedFile::write(const char *data, qint64 size)
{
    qint64 written = m_file->write(data, size);
    // QFile buffers, so a full count does not prove that the bytes got through. Flushing brings
    // out errors such as a full disk, which are returned as -1.
    if (written == size && !m_file->flush())
        written = -1;
    setErrorString(m_file->errorString());
    return written;
}

// The file must be open, as fsync needs its handle. Failures up to the rename return false and
// keep the partial file; a failed folder sync is only logged, because the target is in place by
// then.
bool DefaultDownloadedFile::finalizeDownload()
{
    // On disk before the rename, so that a crash never leaves a target with holes.
    if (!m_file->flush() || ::fsync(m_file->handle()) != 0) {
        setErrorString(QStringLiteral("Cannot sync downloaded tmp file to disk. ")
                       + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_file->close();
    // rename() replaces an existing target in one step: there is never a moment without
    // either the old or the new file, and a failure leaves both as they were.
    if (std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(filePathName()).constData())
        != 0) {
        setErrorString(QStringLiteral("Cannot rename downloaded tmp file. ") + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const int folder = ::open(QFile::encodeName(QFileInfo(filePathName()).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0)
        qWarning().noquote() << "Cannot sync the folder of" << filePathName() << ":" << std::strerror(errno);
    if (folder >= 0)
        ::close(folder);
    return true;
}

QByteArray DefaultDownloadedFile::sha1OfWrittenBytes()
{
    // The second handle below sees only what has left this one's buffer. An empty result means
    // failure, since a SHA-1 has 20 bytes.
    if (m_file->isOpen() && !m_file->flush())
        return QByteArray();
    QFile written(m_file->fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        setErrorString(written.errorString());
        return QByteArray();
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&written)) {
        setErrorString(written.errorString());
        return QByteArray();
    }
    return hash.result();
}

bool DefaultDownloadedFile::doRemoveFromDisk()
{
    if (m_file->isOpen())
        m_file->close();
    // A missing file counts as removed, so removing twice succeeds.
    if (!m_file->exists())
        return true;
    const bool removed = m_file->remove();
    setErrorString(m_file->errorString());
    return removed;
}
