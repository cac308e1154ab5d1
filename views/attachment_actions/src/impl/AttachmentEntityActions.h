#pragma once

#include "impl/AttachmentAction.h"

namespace attachment_actions_impl {

// The link of the attachment on the clipboard; always available.
class CopyAttachmentLinkAction : public AttachmentAction
{
    Q_OBJECT

public:
    CopyAttachmentLinkAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

// The attachment's name, size, checksum and creation time; always available.
class ShowAttachmentInfoAction : public AttachmentAction
{
    Q_OBJECT

public:
    ShowAttachmentInfoAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

class RenameAttachmentAction : public AttachmentAction
{
    Q_OBJECT

public:
    RenameAttachmentAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

// Shows the banner that takes the next clicked message as the attachment's new one.
class MoveAttachmentAction : public AttachmentAction
{
    Q_OBJECT

public:
    MoveAttachmentAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

// Deletes the attachment for everyone after a destructive confirmation.
class DeleteAttachmentAction : public AttachmentAction
{
    Q_OBJECT

public:
    DeleteAttachmentAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace attachment_actions_impl
