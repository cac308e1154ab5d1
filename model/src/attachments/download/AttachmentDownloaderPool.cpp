/*
 * Gives each unfinished download task a downloader and lets them all share one file thread. Stored
 * tasks come through reviveDownloads and new ones through engine events; both end in
 * ensureAttachmentDownloader, which creates at most one downloader per attachment. A downloader
 * leaves m_downloaders through aboutToBeDestroyed, whoever deletes it.
 */
#include "AttachmentDownloaderPool.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentDownloader.h"
#include "AttachmentEngine.h"
#include "DownloadTargetName.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "MonitoredThread.h"

#include <QDebug>
#include <QFileInfo>

AttachmentDownloaderPool::AttachmentDownloaderPool(Model *model)
    : QObject(model)
    , m_model(model)
    , m_fileThread(new MonitoredThread(this))
{
    m_fileThread->setObjectName(QStringLiteral("AttachmentDownloadFiles"));
    m_fileThread->start();
    connect(m_model->engine(), &Engine::engineEvent, this, &AttachmentDownloaderPool::onEngineEvent);
    reviveDownloads();
}

AttachmentDownloaderPool::~AttachmentDownloaderPool()
{
    // The downloaders go first: the file work they handed over, and their files, end on
    // the thread before it stops.
    const QList<AttachmentDownloader *> downloaders = m_downloaders;
    // Works on the copy, because each destructor removes its downloader from m_downloaders while
    // the loop runs.
    qDeleteAll(downloaders);
    // The quit is queued to the file thread behind the removals and deletions already posted
    // there; called directly, it could end the event loop before they ran. The context may live on
    // the stack because wait returns only after the thread has finished.
    QObject context;
    context.moveToThread(m_fileThread);
    QMetaObject::invokeMethod(&context, [this] { m_fileThread->quit(); }, Qt::QueuedConnection);
    m_fileThread->wait();
}

AttachmentDownloader *AttachmentDownloaderPool::findAttachmentDownloaderByAttachmentId(qint64 attachmentId) const
{
    for (AttachmentDownloader *downloader : m_downloaders) {
        if (downloader->attachmentId() == attachmentId)
            return downloader;
    }
    return nullptr;
}

void AttachmentDownloaderPool::reviveDownloads()
{
    for (const AttachmentDownloadTask &task : m_model->engine()->attachmentDownloadTaskEngine()->attachmentDownloadTasks()) {
        // Paused tasks get a downloader too, so that one is listening when the task is resumed.
        if (task.state() != AttachmentDownloadTaskState::Completed)
            ensureAttachmentDownloader(task);
    }
}

void AttachmentDownloaderPool::ensureAttachmentDownloader(const AttachmentDownloadTask &task)
{
    if (findAttachmentDownloaderByAttachmentId(task.attachmentId()))
        return;
    const Attachment attachment = m_model->engine()->attachmentEngine()->findAttachmentByAttachmentId(task.attachmentId());
    if (attachment.isNull()) {
        qCritical().noquote() << "Attachment not found referenced by download task: " + task.toString();
        return;
    }
    // Both stored and new tasks pass this check before a file object exists. It looks at the last
    // path component, not at the folder.
    if (!DownloadTargetName::isSafe(QFileInfo(task.filePathName()).fileName())) {
        qCritical().noquote() << "Unsafe download target name: " + task.toString();
        return;
    }
    auto *downloader = new AttachmentDownloader(attachment, task.filePathName(), m_model->engine(),
                                                m_model->network(), m_fileThread, this);
    m_downloaders.append(downloader);
    connect(downloader, &AttachmentDownloader::aboutToBeDestroyed, this,
            &AttachmentDownloaderPool::onAttachmentDownloaderAboutToBeDestroyed);
    connect(downloader, &AttachmentDownloader::modelEvent, this, &AttachmentDownloaderPool::modelEvent);
}

void AttachmentDownloaderPool::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::AttachmentDownloadTaskCreated)
        ensureAttachmentDownloader(
            static_cast<const AttachmentDownloadTaskCreatedEngineEvent &>(event).attachmentDownloadTask());
}

void AttachmentDownloaderPool::onAttachmentDownloaderAboutToBeDestroyed(AttachmentDownloader *downloader)
{
    m_downloaders.removeAll(downloader);
}
