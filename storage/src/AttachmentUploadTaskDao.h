/*
 * Declares the access to stored upload tasks as an abstract class, with the attachment's id as the
 * key for finding and deleting a single task.
 */
#pragma once

#include "AttachmentUploadTask.h"

#include <QList>

class AttachmentUploadTaskDao
{
public:
    virtual ~AttachmentUploadTaskDao() {}

    virtual void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    // The null task when there is none.
    virtual AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() = 0;
};
