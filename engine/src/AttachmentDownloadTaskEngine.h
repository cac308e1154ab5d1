#pragma once

#include "AttachmentDownloadTask.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>

// The local files attachments are downloaded into, one task per attachment. Completed
// tasks whose file is gone or no longer matches are dropped hourly and on request.
class AttachmentDownloadTaskEngine : public QObject
{
public:
    explicit AttachmentDownloadTaskEngine(QObject *parent) : QObject(parent) {}
    ~AttachmentDownloadTaskEngine() override = default;

    virtual void createAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual void deleteAttachmentDownloadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds) = 0;
    virtual AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) const = 0;
    virtual QList<AttachmentDownloadTask> attachmentDownloadTasks() const = 0;
    virtual void deleteDanglingAttachmentDownloadTasks() = 0;
};
