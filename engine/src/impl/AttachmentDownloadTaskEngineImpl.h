/*
 * Declares the engine that stores attachment download tasks, reports their changes through
 * engineEvent, and clears out dangling ones on a timer.
 */
#pragma once

#include "AttachmentDownloadTaskEngine.h"

class Engine;
class EngineEvent;
class Storage;
class QTimer;

namespace engine_impl {

class AttachmentDownloadTaskEngineImpl : public AttachmentDownloadTaskEngine
{
    Q_OBJECT

public:
    // One hour: 60 * 60 * 1000 milliseconds. The first clean-up comes a full interval after
    // construction, not at once.
    static constexpr int CleanUpIntervalMillis = 3600000;

    AttachmentDownloadTaskEngineImpl(Storage *storage, Engine *engine);

    void createAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentDownloadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) const override;
    QList<AttachmentDownloadTask> attachmentDownloadTasks() const override;
    // Runs on each timeout and can also be called directly.
    void deleteDanglingAttachmentDownloadTasks() override;

    const QTimer *cleanUpTimer() const { return m_cleanUpTimer; }

signals:
    void engineEvent(const EngineEvent &event);

private:
    // Looks at the file on disk and at the attachment, so the answer can change between calls.
    bool isDangling(const AttachmentDownloadTask &task) const;

    Storage *m_storage;
    Engine *m_engine;
    QTimer *m_cleanUpTimer;
};

} // namespace engine_impl
