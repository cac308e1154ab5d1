/*
 * Turns an image or a text into a newly created file and hands back its path. Both save methods go
 * the same way: a name is built, the folder is checked and the file created, then the content is
 * written and flushed, and a failed write removes the file again. Folder checks work on an open
 * descriptor instead of the path, so that what was checked is also what gets changed. The timer
 * behind the names is the one state shared between calls.
 */
#include "impl/TemporaryAttachmentFiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace attachment_preview_list_widget_impl {

namespace {

// Runs from the first name made; tells apart two files made in the same second.
qint64 growingValue()
{
    static QElapsedTimer growingValueGenerator;
    static const bool started = (growingValueGenerator.start(), true);
    Q_UNUSED(started)
    return qAbs(growingValueGenerator.nsecsElapsed());
}

QString errnoText()
{
    // Reads errno as it stands now, so it has to run before another system call can overwrite the
    // reason.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder exists afterwards as a real folder of ours that nobody else may enter.
bool ensurePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // mkpath is content with a link to a folder, so O_NOFOLLOW refuses a link as the last
    // component and O_DIRECTORY refuses anything but a folder. Owner check and mode change then
    // use this descriptor and cannot be diverted by swapping the path.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qCritical() << "Temporary attachment folder cannot be opened:" << path << errnoText();
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    if (ok && info.st_uid != ::geteuid()) {
        qCritical() << "Temporary attachment folder belongs to another user:" << path;
        ok = false;
    }
    // 077 picks the bits of group and others: 0755 leaves 055 and is narrowed to 0700, while 0700
    // leaves 0 and is not touched.
    if (ok && (info.st_mode & 077) != 0 && ::fchmod(fd, S_IRWXU) != 0) {
        qCritical() << "Temporary attachment folder cannot be made private:" << path << errnoText();
        ok = false;
    }
    ::close(fd);
    return ok;
}

} // namespace

QString TemporaryAttachmentFiles::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Attachments");
}

QString TemporaryAttachmentFiles::makeTmpFilePathName(const QString &prefix, const QString &extension)
{
    return QStringLiteral("%1/%2_%3_%4.%5")
        .arg(folder(), prefix,
             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
             QString::number(growingValue()), extension);
}

std::unique_ptr<QFile> TemporaryAttachmentFiles::openTmpFileForWriting(const QString &filePath)
{
    const QString dirPath = QFileInfo(filePath).absolutePath();
    if (!ensurePrivateFolder(dirPath)) {
        qCritical() << "Failed to create temporary directory: " << dirPath;
        return nullptr;
    }
    const QByteArray native = QFile::encodeName(filePath);
    // O_EXCL makes an existing name an error, even if it is a dangling link, so no present file is
    // ever truncated or reused.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qCritical().noquote() << "Failed to create temporary file" << filePath + QStringLiteral(": ") + errnoText();
        return nullptr;
    }
    auto file = std::make_unique<QFile>(filePath);
    // From here on the QFile owns the descriptor and closes it. It was built with the path so that
    // the save methods can call remove() on it.
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        qCritical().noquote() << "Failed to create temporary file" << filePath + QStringLiteral(": ") + file->errorString();
        ::close(fd);
        ::unlink(native.constData());
        return nullptr;
    }
    return file;
}

bool TemporaryAttachmentFiles::saveImageToTmpFile(const QImage &image, QString *outFilePath)
{
    const QString filePath = makeTmpFilePathName(QStringLiteral("image"), QStringLiteral("png"));
    std::unique_ptr<QFile> file = openTmpFileForWriting(filePath);
    if (!file)
        return false;
    // A null image is noticed only once the file exists, so it takes the same clean-up. The flush
    // brings out write errors that buffering would otherwise hide until after success was
    // reported.
    if (image.isNull() || !image.save(file.get(), "PNG") || !file->flush()) {
        qCritical() << "Failed to save image into temporary file";
        file->close();
        file->remove();
        return false;
    }
    file->close();
    *outFilePath = filePath;
    return true;
}

bool TemporaryAttachmentFiles::saveTextToTmpFile(const QString &text, QString *outFilePath)
{
    const QString filePath = makeTmpFilePathName(QStringLiteral("text"), QStringLiteral("txt"));
    std::unique_ptr<QFile> file = openTmpFileForWriting(filePath);
    if (!file)
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write or -1 counts as failure. An empty text writes 0 of 0 bytes and yields an empty
    // file.
    if (file->write(bytes) != bytes.size() || !file->flush()) {
        qCritical() << "Failed to save text into temporary file";
        file->close();
        file->remove();
        return false;
    }
    file->close();
    *outFilePath = filePath;
    return true;
}

} // namespace attachment_preview_list_widget_impl
