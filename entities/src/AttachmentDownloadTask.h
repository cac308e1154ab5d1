#pragma once

#include "AttachmentDownloadTaskState.h"
#include "AttachmentTransferTask.h"

#include <QMetaType>
#include <QString>

// The client's local record of an attachment download; the default value is the null task.
class AttachmentDownloadTask : public AttachmentTransferTask<AttachmentDownloadTaskState>
{
public:
    using AttachmentTransferTask<AttachmentDownloadTaskState>::AttachmentTransferTask;

    QString toString() const;
};

Q_DECLARE_METATYPE(AttachmentDownloadTask)
