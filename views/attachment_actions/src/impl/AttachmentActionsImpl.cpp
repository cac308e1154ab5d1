/*
 * Builds the complete set of attachment actions and lists them in the order of the menu. Each
 * action is created together with the set, whatever state the attachment is in, and judges its own
 * visibility later.
 */
#include "impl/AttachmentActionsImpl.h"

#include "impl/AttachmentEntityActions.h"
#include "impl/AttachmentFileActions.h"
#include "impl/AttachmentTransferActions.h"

namespace attachment_actions_impl {

// The actions get the caller's parent, not this set, so they are siblings of the set and outlive
// it if it is deleted first. A menu can go on using them as long as the parent exists.
AttachmentActionsImpl::AttachmentActionsImpl(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : AttachmentActions(parent)
    , m_pauseUpload(new PauseAttachmentUploadAction(attachmentId, viewContext, parent))
    , m_resumeUpload(new ResumeAttachmentUploadAction(attachmentId, viewContext, parent))
    , m_pauseDownload(new PauseAttachmentDownloadAction(attachmentId, viewContext, parent))
    , m_resumeDownload(new ResumeAttachmentDownloadAction(attachmentId, viewContext, parent))
    , m_cancelDownload(new CancelAttachmentDownloadAction(attachmentId, viewContext, parent))
    , m_saveFileAs(new SaveAttachmentFileAsAction(attachmentId, viewContext, parent))
    , m_showInFolder(new ShowAttachmentInFolderAction(attachmentId, viewContext, parent))
    , m_showInfo(new ShowAttachmentInfoAction(attachmentId, viewContext, parent))
    , m_rename(new RenameAttachmentAction(attachmentId, viewContext, parent))
    , m_move(new MoveAttachmentAction(attachmentId, viewContext, parent))
    , m_delete(new DeleteAttachmentAction(attachmentId, viewContext, parent))
    , m_copyLink(new CopyAttachmentLinkAction(attachmentId, viewContext, parent))
    , m_copyImage(new CopyAttachmentImageToClipboardAction(attachmentId, viewContext, parent))
{
}

QList<QAction *> AttachmentActionsImpl::allAttachmentActions() const
{
    // This order is what the user sees and differs from the order of the members: the two copy
    // actions come before the info action. A new action must be added here as well.
    return {m_pauseUpload, m_resumeUpload, m_pauseDownload, m_resumeDownload, m_cancelDownload,
            m_saveFileAs,  m_showInFolder, m_copyImage,     m_copyLink,       m_showInfo,
            m_rename,      m_move,         m_delete};
}

} // namespace attachment_actions_impl
