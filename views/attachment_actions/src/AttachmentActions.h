#pragma once

#include <QList>
#include <QObject>

class QAction;
class ViewContext;

// The commands of the attachment context menu on one attachment. Every action is a child
// of the caller's parent (not of the set) and decides by itself, from the profile's data
// at that moment, whether it shows: a menu built from the set offers only the commands
// that apply to the attachment's present state.
class AttachmentActions : public QObject
{
public:
    explicit AttachmentActions(QObject *parent);

    static AttachmentActions *createImpl(qint64 attachmentId, ViewContext *viewContext, QObject *parent);

    virtual QAction *pauseAttachmentUploadAction() const = 0;
    virtual QAction *resumeAttachmentUploadAction() const = 0;
    virtual QAction *pauseAttachmentDownloadAction() const = 0;
    virtual QAction *resumeAttachmentDownloadAction() const = 0;
    virtual QAction *cancelAttachmentDownloadAction() const = 0;
    virtual QAction *showAttachmentInFolderAction() const = 0;
    virtual QAction *saveAttachmentFileAsAction() const = 0;
    virtual QAction *showAttachmentInfoAction() const = 0;
    virtual QAction *renameAttachmentAction() const = 0;
    virtual QAction *moveAttachmentAction() const = 0;
    virtual QAction *deleteAttachmentAction() const = 0;
    virtual QAction *copyAttachmentLinkAction() const = 0;
    virtual QAction *copyAttachmentImageToClipboardAction() const = 0;
    // All thirteen in menu order.
    virtual QList<QAction *> allAttachmentActions() const = 0;
};
