/*
 * Answers questions about one attachment by looking it up afresh in the engines on each call, so
 * no result is cached and a later call sees a changed state or file. Only the list of animated
 * formats is kept between calls.
 */
#include "impl/Utils.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "MediaPlayer.h"
#include "Model.h"
#include "ViewContext.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMovie>

namespace attachment_widget_impl {

namespace {

const QStringList &animatedImageFormats()
{
    // Built once, on first use, and lower-cased to match the MIME subtypes it is compared with.
    static const QStringList formats = [] {
        QStringList list;
        for (const QByteArray &format : QMovie::supportedFormats())
            list.append(QString::fromLatin1(format).toLower());
        return list;
    }();
    return formats;
}

Attachment findAttachment(qint64 attachmentId, ViewContext *viewContext)
{
    const Attachment attachment =
        viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    // Logged here for the callers, which only have to handle the null attachment.
    if (attachment.isNull())
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId);
    return attachment;
}

} // namespace

bool Utils::isUploadedToServer(qint64 attachmentId, ViewContext *viewContext)
{
    const Attachment attachment = findAttachment(attachmentId, viewContext);
    return !attachment.isNull()
        && attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient;
}

bool Utils::isDownloadedAndExists(qint64 attachmentId, ViewContext *viewContext)
{
    const AttachmentDownloadTask task =
        viewContext->model()->engine()->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(
            attachmentId);
    // The disk is looked at only for a completed task. isFile() is false for a missing path and
    // for a folder.
    return !task.isNull() && task.state() == AttachmentDownloadTaskState::Completed
        && QFileInfo(task.filePathName()).isFile();
}

AttachmentMediaType Utils::mediaType(qint64 attachmentId, ViewContext *viewContext)
{
    const Attachment attachment = findAttachment(attachmentId, viewContext);
    if (attachment.isNull())
        return AttachmentMediaType::Other;
    return mediaTypeOfFileName(attachment.fileName());
}

AttachmentMediaType Utils::mediaTypeOfFileName(const QString &fileName)
{
    // Only the last extension counts: "song.mp3.pdf" gives "pdf", and a name without a dot gives
    // an empty extension.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    // Audio is asked first, so an extension found in both container lists counts as audio.
    if (MediaPlayer::supportAudioContainers().contains(extension, Qt::CaseInsensitive))
        return AttachmentMediaType::Audio;
    if (MediaPlayer::supportVideoContainers().contains(extension, Qt::CaseInsensitive))
        return AttachmentMediaType::Video;
    // MatchExtension decides by the name alone; the file need not exist locally.
    const QString mimeName = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
    if (!mimeName.startsWith(QLatin1String("image/")))
        return AttachmentMediaType::Other;
    // mid(6) cuts off "image/", so "image/gif" is looked up as "gif".
    return animatedImageFormats().contains(mimeName.mid(6)) ? AttachmentMediaType::AnimatedImage
                                                            : AttachmentMediaType::Image;
}

} // namespace attachment_widget_impl
