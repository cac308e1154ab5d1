/*
 * Decides what one click on a tile leads to, using the attachment's download task as the record of
 * where its file lies. A task that survives the clean-up means the file can be opened; without
 * one, a new task is created, which starts the download. Before an old file is deleted its path is
 * compared with the program's own folders.
 */
#include "impl/AttachmentDownloadHelper.h"

#include "AttachmentDownloadLocator.h"
#include "AttachmentDownloadTaskEngine.h"
#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "attachments/download/AttachmentDownloader.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "impl/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace attachment_widget_impl {

namespace {

// The folder itself, or anything below it.
bool isInside(const QString &path, const QString &folder)
{
    // QDir takes an empty path for the current directory, so without this check files below that
    // directory would count as inside.
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(QDir(folder).absolutePath());
    // This is the directory that holds the file, without the file name, so a file directly in the
    // folder gives equality below.
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absolutePath());
    // The added slash keeps a sibling out: "/a/cache2" starts with "/a/cache" but not with
    // "/a/cache/".
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

} // namespace

AttachmentDownloadHelper::AttachmentDownloadHelper(qint64 attachmentId, ViewContext *viewContext)
    : m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
{
}

void AttachmentDownloadHelper::run()
{
    AttachmentDownloadTaskEngine *tasks = m_viewContext->model()->engine()->attachmentDownloadTaskEngine();
    // Must come before the lookup, or a task whose file is gone could be found and opened.
    tasks->deleteDanglingAttachmentDownloadTasks();
    const AttachmentDownloadTask task = tasks->findAttachmentDownloadTaskByAttachmentId(m_attachmentId);
    if (!task.isNull())
        m_viewContext->openAttachmentFile(task);
    else
        restartAttachmentDownload();
}

bool AttachmentDownloadHelper::isOwnDownloadLocation(const QString &filePathName) const
{
    // The cache lies beside the database: "/p/main.db" gives "/p/mediacache".
    const QString mediaCache =
        QFileInfo(m_viewContext->model()->engine()->databaseFilePathName()).path() + QStringLiteral("/mediacache");
    return isInside(filePathName, mediaCache)
        || isInside(filePathName, AttachmentDownloadLocator::inDownloadsDir(m_viewContext));
}

void AttachmentDownloadHelper::restartAttachmentDownload()
{
    Model *model = m_viewContext->model();
    AttachmentDownloadTaskEngine *tasks = model->engine()->attachmentDownloadTaskEngine();
    const AttachmentDownloadTask old = tasks->findAttachmentDownloadTaskByAttachmentId(m_attachmentId);
    if (!old.isNull()) {
        // The copy in old is still needed after this, since it holds the path of the file to
        // remove.
        tasks->deleteAttachmentDownloadTaskByAttachmentId(m_attachmentId);
        // After "Save as" the task names a file of the user's choice: it stays.
        if (isOwnDownloadLocation(old.filePathName()))
            QFile::remove(old.filePathName());
    }
    tasks->createAttachmentDownloadTask(AttachmentDownloadTask(
        m_attachmentId, AttachmentDownloadLocator::availableAttachmentFilePathName(m_attachmentId, m_viewContext),
        AttachmentDownloadTaskState::Active));
    // A sound is played in its tile, so it is not opened on completion.
    if (Utils::mediaType(m_attachmentId, m_viewContext) == AttachmentMediaType::Audio)
        return;
    // The downloader is looked up only after the task was created; if there is none, the file is
    // simply not opened by itself.
    if (AttachmentDownloader *downloader =
            model->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(m_attachmentId))
        downloader->m_openFileWhenCompleted = true;
}

} // namespace attachment_widget_impl
