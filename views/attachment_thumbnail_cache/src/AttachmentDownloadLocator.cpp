/*
 * Chooses the path a downloaded attachment is written to. The attachment is looked up by id, its
 * name's MIME type decides between media cache and download folder, and its cleaned name is
 * appended. The resulting path is then numbered upwards until one is free. A media file's folder
 * follows from its id alone, so the same id leads to the same folder beside a given database.
 */
#include "AttachmentDownloadLocator.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "attachments/download/DownloadTargetName.h"
#include "config_sections/FoldersConfig.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

// Qt's integer hash of a 64-bit key with the seed 0, written out so that the folders
// stay where they are whatever Qt does.
quint64 mediaCacheHash(quint64 x)
{
    // The constant, the shifts and their order together fix the folder of an id; a change to one
    // of them sends existing ids elsewhere. The arithmetic is unsigned and wraps at 64 bits.
    constexpr quint64 multiplier = 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    x *= multiplier;
    x ^= x >> 32;
    x *= multiplier;
    x ^= x >> 32;
    return x;
}

// Byte 0 is the lowest: 0x1a2b gives "2b" for index 0 and "1a" for index 1. Small values are
// padded, so 5 becomes "05".
QString hexByte(quint64 value, int byteIndex)
{
    return QStringLiteral("%1").arg((value >> (8 * byteIndex)) & 0xff, 2, 16, QLatin1Char('0'));
}

// The candidate after a taken path (see incrementFileNumberIfFileExists).
QString nextNumberedPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString fileName = path.mid(slash + 1);
    // Splits at the first dot of the file name, so "a.tar.gz" becomes "a(1).tar.gz" and keeps its
    // double extension. Dots in folder names play no part.
    const int dot = fileName.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString rest = dot < 0 ? QString() : fileName.mid(dot + 1);

    static const QRegularExpression numberPattern(QStringLiteral("\\(\\d+\\)"));
    qsizetype matchStart = -1;
    for (auto it = numberPattern.globalMatch(stem); it.hasNext();)
        matchStart = it.next().capturedStart();
    if (matchStart >= 0) {
        const QString tail = stem.mid(matchStart);
        bool ok = false;
        // The tail runs from the last "(n)" to the end of the stem. For "photo(3)" it gives 3 and
        // the result has "(4)"; for "a(1)b" it gives "1)", which is no number, so "(1)" is
        // appended instead. A number too large for int takes that way too.
        const int number = tail.mid(1, tail.size() - 2).toInt(&ok);
        if (ok) {
            return folder + stem.left(matchStart) + QLatin1Char('(') + QString::number(qint64(number) + 1)
                + QStringLiteral(").") + rest;
        }
    }
    return folder + stem + QStringLiteral("(1).") + rest;
}

} // namespace

QString AttachmentDownloadLocator::availableAttachmentFilePathName(qint64 attachmentId, ViewContext *viewContext)
{
    const Attachment attachment =
        viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId);
        return QString();
    }
    const QString folder =
        isMediaFileType(attachment) ? inMediaCacheDir(attachmentId, viewContext) : inDownloadsDir(viewContext);
    return incrementFileNumberIfFileExists(folder + QLatin1Char('/')
                                           + DownloadTargetName::sanitized(attachment.fileName()));
}

bool AttachmentDownloadLocator::isMediaFileType(const Attachment &attachment)
{
    // Goes by the extension alone, as there is no local file yet whose content could be examined.
    const QString name =
        QMimeDatabase().mimeTypeForFile(attachment.fileName(), QMimeDatabase::MatchExtension).name();
    return name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("audio/"))
        || name.startsWith(QLatin1String("video/"));
}

QString AttachmentDownloadLocator::inDownloadsDir(ViewContext *viewContext)
{
    return FoldersConfig::getFrom(viewContext->profile()).downloadDirPath();
}

QString AttachmentDownloadLocator::inMediaCacheDir(qint64 attachmentId, ViewContext *viewContext)
{
    // Only the two lowest bytes name the folder, so different ids may share one; id 0 hashes to 0
    // and lands in "00/00".
    const quint64 hash = mediaCacheHash(quint64(attachmentId));
    return QFileInfo(viewContext->model()->engine()->databaseFilePathName()).path() + QStringLiteral("/mediacache/")
        + hexByte(hash, 0) + QLatin1Char('/') + hexByte(hash, 1);
}

QString AttachmentDownloadLocator::incrementFileNumberIfFileExists(const QString &filePathName)
{
    QString candidate = filePathName;
    // Each taken name feeds the next try: "x.png", "x(1).png", "x(2).png".
    while (QFileInfo::exists(candidate))
        candidate = nextNumberedPath(candidate);
    return candidate;
}
