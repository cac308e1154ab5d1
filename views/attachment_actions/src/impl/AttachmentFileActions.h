#pragma once

#include "impl/AttachmentAction.h"

namespace attachment_actions_impl {

// Downloading the attachment into a file the user chooses.
class SaveAttachmentFileAsAction : public AttachmentAction
{
    Q_OBJECT

public:
    SaveAttachmentFileAsAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

// Showing the downloaded file in the desktop's file manager.
class ShowAttachmentInFolderAction : public AttachmentAction
{
    Q_OBJECT

public:
    ShowAttachmentInFolderAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

// Putting the downloaded picture on the clipboard.
class CopyAttachmentImageToClipboardAction : public AttachmentAction
{
    Q_OBJECT

public:
    CopyAttachmentImageToClipboardAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

} // namespace attachment_actions_impl
