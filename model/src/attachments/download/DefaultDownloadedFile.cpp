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

DefaultDownloadedFile::DefaultDownloadedFile(const Attachment &attachment, const QString &filePathName,
                                             QObject *parent)
    : DownloadedFileBase(attachment, filePathName, parent)
    , m_file(std::make_unique<QFile>())
{
    m_file->setFileName(partiallyDownloadedFilePathName());
    setBytesWritten(QFileInfo(m_file->fileName()).exists() ? QFileInfo(m_file->fileName()).size() : 0);
}

DefaultDownloadedFile::~DefaultDownloadedFile() = default;

QByteArray DefaultDownloadedFile::sha1Hash(qint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    return QCryptographicHash::hash(QByteArrayView(bytes, 8), QCryptographicHash::Sha1);
}

QString DefaultDownloadedFile::partiallyDownloadedFilePathName() const
{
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
    if (written == size && !m_file->flush())
        written = -1;
    setErrorString(m_file->errorString());
    return written;
}

bool DefaultDownloadedFile::finalizeDownload()
{
    m_file->close();
    // rename() replaces an existing target in one step: there is never a moment without
    // either the old or the new file, and a failure leaves both as they were.
    if (std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(filePathName()).constData())
        != 0) {
        setErrorString(QStringLiteral("Cannot rename downloaded tmp file. ") + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool DefaultDownloadedFile::doRemoveFromDisk()
{
    if (m_file->isOpen())
        m_file->close();
    const bool removed = m_file->remove();
    setErrorString(m_file->errorString());
    return removed;
}
