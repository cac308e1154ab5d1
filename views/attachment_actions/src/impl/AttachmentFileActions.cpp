/*
 * Implements three actions on an attachment's file: saving it to a chosen place, showing the
 * downloaded copy in its folder, and copying a downloaded picture to the clipboard. Each action is
 * refreshed when the attachment's download task changes. Saving looks at the attachment's state,
 * the user's permission and the task, while the other two rest on downloadedFilePath() and ask it
 * again when triggered. The save dialog and the image decoding are tied to the view context and
 * capture plain values, so they do not need the action to live on.
 */
#include "impl/AttachmentFileActions.h"

#include "impl/Msg.h"
#include "impl/SaveAttachmentFileAsDialog.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "desktop/DesktopUtil.h"
#include "entity_watchers/EntityWatchers.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

#include <QClipboard>
#include <QDebug>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImage>
#include <QMimeDatabase>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace attachment_actions_impl {

namespace {

// The action is the receiver, so Qt drops the connection when the action is destroyed. The
// transfer actions have their own copy of this helper, which a change here does not reach.
void refreshOnDownloadTask(AttachmentAction *action, Engine *engine)
{
    QObject::connect(new AttachmentDownloadTaskWatcher(action->attachmentId(), engine, action),
                     &AttachmentDownloadTaskWatcher::attachmentDownloadTaskUpdatedOrDeleted, action,
                     &AttachmentAction::refresh);
}

// The completed download's file when it is still on disk; else an empty path.
QString downloadedFilePath(Engine *engine, qint64 attachmentId)
{
    const AttachmentDownloadTask task =
        engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
    // A Completed task is not enough, because the file may have been moved or deleted since;
    // isFile() is also false for a directory.
    if (task.isNull() || task.state() != AttachmentDownloadTaskState::Completed
        || !QFileInfo(task.filePathName()).isFile())
        return QString();
    return task.filePathName();
}

} // namespace

SaveAttachmentFileAsAction::SaveAttachmentFileAsAction(qint64 attachmentId, ViewContext *viewContext,
                                                       QObject *parent)
    : AttachmentAction(Glyphs::saveFile(), Msg::saveFileAs() + QStringLiteral("..."), attachmentId, viewContext,
                       parent)
{
    setPermissionWatcher(new DownloadAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
    connect(new AttachmentWatcher(attachmentId, engine(), this), &AttachmentWatcher::attachmentUpdatedOrDeleted, this,
            &SaveAttachmentFileAsAction::refresh);
    refreshOnDownloadTask(this, engine());
    refresh();
}

// Needs a file ready on the server, the base class's permission and no unfinished download: a null
// or Completed task passes, an Active or Paused one does not. A finished download can thus be
// saved again elsewhere.
bool SaveAttachmentFileAsAction::isPermissionGranted() const
{
    const Attachment attachment = engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId());
    if (attachment.isNull() || attachment.attachmentState() != AttachmentState::ReadyForDownloadFromServerToClient)
        return false;
    if (!AttachmentAction::isPermissionGranted())
        return false;
    const AttachmentDownloadTask task =
        engine()->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId());
    return task.isNull() || task.state() == AttachmentDownloadTaskState::Completed;
}

void SaveAttachmentFileAsAction::onTriggered()
{
    // After the menu has closed.
    QPointer<ViewContext> context = viewContext();
    const qint64 id = attachmentId();
    // The view context is the timer's context object, so the call is dropped if it goes first. The
    // lambda captures the id and not this, as the action may be gone by then.
    QTimer::singleShot(0, context, [context, id] {
        if (!context)
            return;
        QPointer<SaveAttachmentFileAsDialog> dialog = new SaveAttachmentFileAsDialog(id, context);
        dialog->exec();
    });
}

ShowAttachmentInFolderAction::ShowAttachmentInFolderAction(qint64 attachmentId, ViewContext *viewContext,
                                                           QObject *parent)
    : AttachmentAction(Glyphs::browseFiles(), Msg::showInFolder(), attachmentId, viewContext, parent)
{
    refreshOnDownloadTask(this, engine());
}

// Does not call the base class: the local task and the disk alone decide.
bool ShowAttachmentInFolderAction::isPermissionGranted() const
{
    return !downloadedFilePath(engine(), attachmentId()).isEmpty();
}

void ShowAttachmentInFolderAction::onTriggered()
{
    // Looked up again, since the file may have vanished after the last refresh.
    const QString path = downloadedFilePath(engine(), attachmentId());
    if (!path.isEmpty())
        DesktopUtil::openContainingFolder(path);
}

CopyAttachmentImageToClipboardAction::CopyAttachmentImageToClipboardAction(qint64 attachmentId,
                                                                           ViewContext *viewContext, QObject *parent)
    : AttachmentAction(Glyphs::copyImage(), Msg::copyImage(), attachmentId, viewContext, parent)
{
    refreshOnDownloadTask(this, engine());
}

// The type must start with image/, so image/png passes and application/pdf does not. Passing does
// not promise that Qt can decode the file; onTriggered() deals with that.
bool CopyAttachmentImageToClipboardAction::isPermissionGranted() const
{
    const QString path = downloadedFilePath(engine(), attachmentId());
    return !path.isEmpty()
        && QMimeDatabase().mimeTypeForFile(path).name().startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
}

void CopyAttachmentImageToClipboardAction::onTriggered()
{
    if (!isPermissionGranted())
        return;
    const QString path = downloadedFilePath(engine(), attachmentId());
    const qint64 id = attachmentId();
    // Decoded off the GUI thread; the watcher belongs to the profile, so the menu may go.
    auto *watcher = new QFutureWatcher<QImage>(viewContext());
    // Connected before setFuture(), so that a quick decode cannot finish unnoticed. With the
    // watcher as receiver, the handler runs in the watcher's thread and not in the worker's.
    connect(watcher, &QFutureWatcher<QImage>::finished, watcher, [watcher, path, id] {
        const QImage image = watcher->result();
        // Ahead of the early return, so both outcomes release the watcher; the deletion itself
        // waits for the event loop.
        watcher->deleteLater();
        // A file that does not decode leaves the clipboard as it was.
        if (image.isNull()) {
            qWarning().noquote() << "Cannot copy the image of attachment" << id << "from" << path
                                 << ": it does not decode";
            return;
        }
        QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
    });
    // QImage, unlike QPixmap, may be built outside the GUI thread. The path is captured by value,
    // so the worker touches neither the action nor the engine.
    watcher->setFuture(QtConcurrent::run([path] { return QImage(path); }));
}

} // namespace attachment_actions_impl
