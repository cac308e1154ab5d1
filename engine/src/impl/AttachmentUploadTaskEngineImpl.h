/*
 * Declares the engine that stores upload tasks, keyed by attachment id, and reports their changes
 * through engineEvent; unlike the download engine it has no clean-up timer.
 */
#pragma once

#include "AttachmentUploadTaskEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class AttachmentUploadTaskEngineImpl : public AttachmentUploadTaskEngine
{
    Q_OBJECT

public:
    AttachmentUploadTaskEngineImpl(Storage *storage, Engine *engine);

    void createAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    // Goes through the single deletion for each selected task.
    void deleteAttachmentUploadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) const override;
    QList<AttachmentUploadTask> attachmentUploadTasks() const override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // Shared with the other engines and not owned here.
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
