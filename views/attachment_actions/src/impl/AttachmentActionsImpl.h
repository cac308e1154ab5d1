/*
 * Holds one action of each kind for a single attachment and hands them out through the abstract
 * interface. The pointers are set once in the constructor and not changed by the getters, so
 * repeated calls return the same action.
 */
#pragma once

#include "AttachmentActions.h"

namespace attachment_actions_impl {

class AttachmentActionsImpl : public AttachmentActions
{
public:
    AttachmentActionsImpl(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    QAction *pauseAttachmentUploadAction() const override { return m_pauseUpload; }
    QAction *resumeAttachmentUploadAction() const override { return m_resumeUpload; }
    QAction *pauseAttachmentDownloadAction() const override { return m_pauseDownload; }
    QAction *resumeAttachmentDownloadAction() const override { return m_resumeDownload; }
    QAction *cancelAttachmentDownloadAction() const override { return m_cancelDownload; }
    QAction *showAttachmentInFolderAction() const override { return m_showInFolder; }
    QAction *saveAttachmentFileAsAction() const override { return m_saveFileAs; }
    QAction *showAttachmentInfoAction() const override { return m_showInfo; }
    QAction *renameAttachmentAction() const override { return m_rename; }
    QAction *moveAttachmentAction() const override { return m_move; }
    QAction *deleteAttachmentAction() const override { return m_delete; }
    QAction *copyAttachmentLinkAction() const override { return m_copyLink; }
    QAction *copyAttachmentImageToClipboardAction() const override { return m_copyImage; }
    QList<QAction *> allAttachmentActions() const override;

private:
    // Plain pointers without ownership: the actions belong to the parent given to the constructor,
    // and the set must not delete them. QAction as the type keeps the concrete action classes out
    // of this header. The declaration order is also the order in which the constructor creates the
    // actions.
    QAction *m_pauseUpload;
    QAction *m_resumeUpload;
    QAction *m_pauseDownload;
    QAction *m_resumeDownload;
    QAction *m_cancelDownload;
    QAction *m_saveFileAs;
    QAction *m_showInFolder;
    QAction *m_showInfo;
    QAction *m_rename;
    QAction *m_move;
    QAction *m_delete;
    QAction *m_copyLink;
    QAction *m_copyImage;
};

} // namespace attachment_actions_impl
