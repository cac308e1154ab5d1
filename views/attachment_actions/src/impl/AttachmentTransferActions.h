/*
 * Declares the actions that work on an attachment's upload or download task; each overrides the
 * permission test, which decides by the task's state, and the trigger, which changes or deletes
 * the task.
 */
#pragma once

#include "impl/AttachmentAction.h"

namespace attachment_actions_impl {

// Pausing and resuming the upload of an attachment of one's own message.
class PauseAttachmentUploadAction : public AttachmentAction
{
    Q_OBJECT

public:
    PauseAttachmentUploadAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

// Counterpart of the pause action: needs a Paused upload task and sets it back to Active.
class ResumeAttachmentUploadAction : public AttachmentAction
{
    Q_OBJECT

public:
    ResumeAttachmentUploadAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

// Pausing, resuming and cancelling the download of an attachment.
class PauseAttachmentDownloadAction : public AttachmentAction
{
    Q_OBJECT

public:
    PauseAttachmentDownloadAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

// Needs a Paused download task and sets it back to Active, keeping its file path.
class ResumeAttachmentDownloadAction : public AttachmentAction
{
    Q_OBJECT

public:
    ResumeAttachmentDownloadAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

// Accepts a download task in any state but Completed; the trigger deletes the task, so nothing is
// left to resume.
class CancelAttachmentDownloadAction : public AttachmentAction
{
    Q_OBJECT

public:
    CancelAttachmentDownloadAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

} // namespace attachment_actions_impl
