#pragma once

#include "AttachmentUploadTaskState.h"
#include "AttachmentTransferTask.h"

#include <QMetaType>
#include <QString>

// The client's local record of an attachment upload; the default value is the null task.
class AttachmentUploadTask : public AttachmentTransferTask<AttachmentUploadTaskState>
{
public:
    using AttachmentTransferTask<AttachmentUploadTaskState>::AttachmentTransferTask;

    QString toString() const;
};

Q_DECLARE_METATYPE(AttachmentUploadTask)
