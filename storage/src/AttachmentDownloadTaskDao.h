/*
 * Declares the access to stored download tasks as an abstract class: a task is written whole, then
 * found or deleted by its attachment's id, or listed with the others.
 */
#pragma once

#include "AttachmentDownloadTask.h"

#include <QList>

class AttachmentDownloadTaskDao
{
public:
    virtual ~AttachmentDownloadTaskDao() {}

    virtual void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    // The null task when there is none.
    virtual AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() = 0;
};
