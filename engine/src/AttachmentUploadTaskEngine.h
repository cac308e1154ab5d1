/*
 * Declares the abstract interface to the upload tasks, which are looked up and deleted by
 * attachment id, singly or as a set. It holds no data itself; storage is left to the implementing
 * class.
 */
#pragma once

#include "AttachmentUploadTask.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>

// The local files being uploaded as attachments' contents, one task per attachment.
class AttachmentUploadTaskEngine : public QObject
{
public:
    // A non-null parent owns the engine and deletes it with its other children.
    explicit AttachmentUploadTaskEngine(QObject *parent) : QObject(parent) {}
    ~AttachmentUploadTaskEngine() override = default;

    virtual void createAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void updateAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual void deleteAttachmentUploadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds) = 0;
    virtual AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) const = 0;
    virtual QList<AttachmentUploadTask> attachmentUploadTasks() const = 0;
};
