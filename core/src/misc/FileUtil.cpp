/*
 * Reads, writes, removes and hashes whole files, reporting failure through the return value, often
 * with a log entry. readAll() and int64HashCode() share readChunks() and differ only in their
 * sink, and the writeAll() overloads end in the QByteArray one, which gets its file from open().
 * The last functions deal with Android URIs and mode strings.
 */
#include "misc/FileUtil.h"

#include <QDebug>
#include <QFile>
#include <QResource>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

constexpr qint64 ReadChunkSize = 1048576;

// Reads the file in 1 MiB chunks through one buffer, handing each chunk to the sink.
bool readChunks(const QString &filePathName, const std::function<void(const char *, qint64)> &sink)
{
    QFile file(filePathName);
    if (!file.exists()) {
        qCritical() << "File does not exist:" << filePathName << ".";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open file:" << filePathName << ";" << file.errorString();
        return false;
    }
    QByteArray buffer(ReadChunkSize, Qt::Uninitialized);
    // Read until read() gives 0 rather than trusting atEnd(), which a file of the
    // size 0 (such as those of /proc) reports at once.
    for (;;) {
        const qint64 count = file.read(buffer.data(), buffer.size());
        // Earlier chunks have already reached the sink by now, so a caller must discard what it
        // gathered when the result is false.
        if (count < 0) {
            qCritical() << "Cannot read file:" << filePathName << ";" << file.errorString();
            return false;
        }
        if (count == 0)
            break;
        sink(buffer.constData(), count);
    }
    return true;
}

} // namespace

// The returned file is already open. It belongs to the parent, or to the caller when the parent is
// null; on failure it is deleted here and the result is null.
QFile *FileUtil::open(const QString &filePathName, QIODeviceBase::OpenMode openMode, QObject *parent)
{
    auto *file = new QFile(filePathName, parent);
    if (containsAndroidContentSchema(filePathName) || !file->open(openMode)) {
        qCritical() << "Failed to open File: " << filePathName << openMode;
        delete file;
        return nullptr;
    }
    return file;
}

bool FileUtil::readAll(const QString &filePathName, QByteArray *data)
{
    // Gathered in a local first, so the caller's data stays untouched when reading fails halfway.
    QByteArray content;
    if (!readChunks(filePathName, [&content](const char *chunk, qint64 size) { content.append(chunk, size); }))
        return false;
    if (data)
        *data = content;
    return true;
}

bool FileUtil::writeAll(const QString &filePathName, const QByteArray &data)
{
    // Opened without a parent, so the unique_ptr is the sole owner and closes the file on every
    // return. Truncation happens at once: a later failure leaves an empty or partly written file,
    // not the old content.
    std::unique_ptr<QFile> file(open(filePathName, QIODevice::WriteOnly | QIODevice::Truncate));
    if (!file)
        return false;
    qint64 written = 0;
    while (written < data.size()) {
        // write() may accept fewer bytes than offered, so the loop goes on from the first
        // unwritten byte. Empty data skips the loop and leaves an empty file.
        const qint64 count = file->write(data.constData() + written, data.size() - written);
        if (count <= 0) {
            qCritical() << "Error write to File:" << filePathName;
            return false;
        }
        written += count;
    }
    // Buffered bytes reach the disk only here; a full disk shows up now.
    if (!file->flush()) {
        qCritical() << "Error write to File:" << filePathName;
        return false;
    }
    file->close();
    return true;
}

bool FileUtil::writeAll(const QString &filePathName, const char *data, int length)
{
    // A null pointer is accepted only with length 0, which writes an empty file.
    if (length < 0 || (!data && length > 0))
        return false;
    // fromRawData() wraps the memory without copying; this is enough because the write is over
    // before the call returns.
    return writeAll(filePathName, QByteArray::fromRawData(data, length));
}

bool FileUtil::writeAll(const QString &filePathName, const QResource &resource)
{
    // data() of a compressed resource gives the packed bytes, so these are unpacked first; plain
    // ones are wrapped in place without a copy.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return writeAll(filePathName, resource.uncompressedData());
    return writeAll(filePathName, QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                          resource.size()));
}

bool FileUtil::remove(const QString &filePathName)
{
    if (filePathName.isEmpty())
        return false;
    return QFile::remove(filePathName);
}

bool FileUtil::remove(QFile *file)
{
    if (!file)
        return false;
    // Closed before removal, since some platforms refuse to delete an open file. The QFile object
    // itself stays with the caller.
    if (file->isOpen())
        file->close();
    QString filePathName = file->fileName();
    // A file without a name of its own may carry its path in this dynamic property; if that is
    // empty too, remove() returns false.
    if (filePathName.isEmpty())
        filePathName = file->property("filePathNameProperty").toString();
    return remove(filePathName);
}

bool FileUtil::int64HashCode(const QString &filePathName, qint64 *hashCode)
{
    quint64 h = 0; // unsigned so that the wrap-around is defined
    const bool ok = readChunks(filePathName, [&h](const char *chunk, qint64 size) {
        // Each byte counts as signed, so 0xFF adds -1. The bytes 97 and 98 give 97 * 31 + 98 =
        // 3105, and an empty file gives 0. The running value carries over between chunks, so the
        // chunk size does not affect the result.
        for (qint64 i = 0; i < size; ++i)
            h = h * 31u + quint64(qint64(qint8(chunk[i])));
    });
    if (!ok)
        return false;
    if (hashCode)
        *hashCode = qint64(h);
    return true;
}

bool FileUtil::containsAndroidContentSchema(const QString &)
{
    // Constant here, so the check in open() turns no path away.
    return false;
}

QString FileUtil::toAndroidCompatibleUri(const QString &text)
{
    // Percent-encodes what a URI cannot hold literally, such as a space as %20.
    return QUrl(text, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

QString FileUtil::openModeToAndroidMode(QIODeviceBase::OpenMode openMode)
{
    const bool read = openMode.testFlag(QIODevice::ReadOnly);
    const bool write = openMode.testFlag(QIODevice::WriteOnly);
    const bool truncate = openMode.testFlag(QIODevice::Truncate);
    if (read && write)
        return truncate ? QStringLiteral("rwt") : QStringLiteral("rw");
    if (write) {
        // Append is considered only for write-only modes and wins over Truncate; with reading
        // added, it has no effect and the result is "rw" or "rwt".
        if (openMode.testFlag(QIODevice::Append))
            return QStringLiteral("wa");
        return truncate ? QStringLiteral("wt") : QStringLiteral("w");
    }
    if (read)
        return QStringLiteral("r");
    return QString();
}
