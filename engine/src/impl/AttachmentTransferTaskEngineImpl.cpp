// The upload and download task engines: twins over TransferTaskEngineOps.
#include "impl/AttachmentDownloadTaskEngineImpl.h"
#include "impl/AttachmentUploadTaskEngineImpl.h"
#include "impl/TransferTaskEngineOps.h"

#include "AttachmentDownloadTaskDao.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskDao.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"

#include <QFileInfo>
#include <QTimer>

namespace engine_impl {

namespace {

// Binds the shared operations to upload tasks by naming the task type, the event types and the DAO
// calls. The template can only reach these by name, so this struct and DownloadTraits have to keep
// the same member names and call shapes.
struct UploadTraits
{
    using Task = AttachmentUploadTask;
    using CreatedEvent = AttachmentUploadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentUploadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentUploadTaskDeletedEngineEvent;
    static constexpr const char *taskName = "AttachmentUploadTask";

    static AttachmentUploadTaskDao *dao(Storage *storage) { return storage->attachmentUploadTaskDao(); }
    static Task find(AttachmentUploadTaskDao *dao, qint64 id)
    {
        return dao->findAttachmentUploadTaskByAttachmentId(id);
    }
    static void insertOrReplace(AttachmentUploadTaskDao *dao, const Task &task)
    {
        dao->insertOrReplaceAttachmentUploadTask(task);
    }
    static void remove(AttachmentUploadTaskDao *dao, qint64 id) { dao->deleteAttachmentUploadTaskByAttachmentId(id); }
};

// The same set of members as UploadTraits, bound to the download DAO and events. A member added to
// one for the shared template is needed in the other as well.
struct DownloadTraits
{
    using Task = AttachmentDownloadTask;
    using CreatedEvent = AttachmentDownloadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentDownloadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentDownloadTaskDeletedEngineEvent;
    static constexpr const char *taskName = "AttachmentDownloadTask";

    static AttachmentDownloadTaskDao *dao(Storage *storage) { return storage->attachmentDownloadTaskDao(); }
    static Task find(AttachmentDownloadTaskDao *dao, qint64 id)
    {
        return dao->findAttachmentDownloadTaskByAttachmentId(id);
    }
    static void insertOrReplace(AttachmentDownloadTaskDao *dao, const Task &task)
    {
        dao->insertOrReplaceAttachmentDownloadTask(task);
    }
    static void remove(AttachmentDownloadTaskDao *dao, qint64 id)
    {
        dao->deleteAttachmentDownloadTaskByAttachmentId(id);
    }
};

using UploadOps = TransferTaskEngineOps<UploadTraits>;
using DownloadOps = TransferTaskEngineOps<DownloadTraits>;

} // namespace

AttachmentUploadTaskEngineImpl::AttachmentUploadTaskEngineImpl(Storage *storage, Engine *engine)
    : AttachmentUploadTaskEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

// The shared operations are static and have no signal of their own, so they get a lambda through
// which their events are emitted from this object.
void AttachmentUploadTaskEngineImpl::createAttachmentUploadTask(const AttachmentUploadTask &task)
{
    UploadOps::create(m_storage, task, [this](const EngineEvent &event) { emit engineEvent(event); });
}

// The stored task is looked up by the attachment id of the new one and passed in beside it, so the
// shared update has both versions at hand. An attachment id therefore identifies its upload task.
void AttachmentUploadTaskEngineImpl::updateAttachmentUploadTask(const AttachmentUploadTask &task)
{
    UploadOps::update(m_storage, task, findAttachmentUploadTaskByAttachmentId(task.attachmentId()),
                      [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    UploadOps::remove(m_storage, attachmentId, [this](const EngineEvent &event) { emit engineEvent(event); });
}

// The ids to delete are worked out from the stored tasks and the requested set before the loop
// starts. Each then goes through the single deletion, so a bulk call behaves and reports like a
// series of single ones.
void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    for (const qint64 attachmentId : UploadOps::selectAttachmentIds(attachmentUploadTasks(), attachmentIds))
        deleteAttachmentUploadTaskByAttachmentId(attachmentId);
}

AttachmentUploadTask AttachmentUploadTaskEngineImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) const
{
    return m_storage->attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskEngineImpl::attachmentUploadTasks() const
{
    return m_storage->attachmentUploadTaskDao()->selectAllAttachmentUploadTasks();
}

// Besides keeping the pointers, starts the repeating clean-up. The timer is a child of this engine
// and stops with it; it needs a running event loop in this thread to fire.
AttachmentDownloadTaskEngineImpl::AttachmentDownloadTaskEngineImpl(Storage *storage, Engine *engine)
    : AttachmentDownloadTaskEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
    , m_cleanUpTimer(new QTimer(this))
{
    // The slot runs from the event loop, not during construction, so the engine's other parts are
    // not touched here.
    connect(m_cleanUpTimer, &QTimer::timeout, this, [this] { deleteDanglingAttachmentDownloadTasks(); });
    m_cleanUpTimer->setInterval(CleanUpIntervalMillis);
    m_cleanUpTimer->start();
}

void AttachmentDownloadTaskEngineImpl::createAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    DownloadOps::create(m_storage, task, [this](const EngineEvent &event) { emit engineEvent(event); });
}

// Like its upload twin, fetches the stored task first and hands over both versions.
void AttachmentDownloadTaskEngineImpl::updateAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    DownloadOps::update(m_storage, task, findAttachmentDownloadTaskByAttachmentId(task.attachmentId()),
                        [this](const EngineEvent &event) { emit engineEvent(event); });
}

void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    DownloadOps::remove(m_storage, attachmentId, [this](const EngineEvent &event) { emit engineEvent(event); });
}

// Selects the ids first and deletes afterwards, one at a time, through the single deletion.
void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTasksByAttachmentIds(
    const FlatSet<qint64> &attachmentIds)
{
    for (const qint64 attachmentId : DownloadOps::selectAttachmentIds(attachmentDownloadTasks(), attachmentIds))
        deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
}

AttachmentDownloadTask AttachmentDownloadTaskEngineImpl::findAttachmentDownloadTaskByAttachmentId(
    qint64 attachmentId) const
{
    return m_storage->attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskEngineImpl::attachmentDownloadTasks() const
{
    return m_storage->attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks();
}

// Decides whether a completed task no longer matches a usable file. With an attachment of 1000
// bytes, a file of 1000 bytes is kept, while one of 900 bytes or a missing one makes the task
// dangling. Only sizes are compared, so a file with other content of the same length still passes.
bool AttachmentDownloadTaskEngineImpl::isDangling(const AttachmentDownloadTask &task) const
{
    // A task in any other state may rightly have no file or a partial one, so it is never
    // dangling.
    if (task.state() != AttachmentDownloadTaskState::Completed)
        return false;
    const QFileInfo fileInfo(task.filePathName());
    // Also true when the path names a directory. Testing this first spares the attachment lookup.
    if (!fileInfo.isFile())
        return true;
    const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(task.attachmentId());
    // Without the attachment there is no size to compare with, so the task is given up; the log
    // entry marks this as unexpected.
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(task.attachmentId());
        return true;
    }
    return fileInfo.size() != attachment.fileSize();
}

// Deletes the dangling tasks through the ordinary single deletion, so they are reported like any
// other. It touches the tasks only and leaves files of the wrong size on disk to others.
void AttachmentDownloadTaskEngineImpl::deleteDanglingAttachmentDownloadTasks()
{
    // A separate list, so deleting tasks inside the loop does not disturb the iteration.
    const QList<AttachmentDownloadTask> tasks = attachmentDownloadTasks();
    for (const AttachmentDownloadTask &task : tasks) {
        if (isDangling(task))
            deleteAttachmentDownloadTaskByAttachmentId(task.attachmentId());
    }
}

} // namespace engine_impl
