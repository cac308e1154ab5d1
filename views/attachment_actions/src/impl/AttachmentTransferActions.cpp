/*
 * Pauses, resumes and cancels attachment transfers by changing the local upload or download task
 * in the engine. A trigger writes the task with a new state or deletes it; the task watchers then
 * call refresh() on the actions of that attachment, so pausing gives way to resuming and back.
 * Availability combines the base class's permission with the task's state. Pausing an upload is
 * the one case that also looks at the attachment's own state and may send the server a request.
 * The bytes themselves are not moved here.
 */
#include "impl/AttachmentTransferActions.h"

#include "impl/Msg.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "core/Request.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

#include <QDebug>

namespace attachment_actions_impl {

namespace {

// Keeps the action current when the upload task is changed or deleted, also by another action on
// the same attachment. The action is the receiver, so the connection ends with it.
void refreshOnUploadTask(AttachmentAction *action, Engine *engine)
{
    QObject::connect(new AttachmentUploadTaskWatcher(action->attachmentId(), engine, action),
                     &AttachmentUploadTaskWatcher::attachmentUploadTaskUpdatedOrDeleted, action,
                     &AttachmentAction::refresh);
}

// The same wiring for the download task; the file actions hold a separate copy of this helper.
void refreshOnDownloadTask(AttachmentAction *action, Engine *engine)
{
    QObject::connect(new AttachmentDownloadTaskWatcher(action->attachmentId(), engine, action),
                     &AttachmentDownloadTaskWatcher::attachmentDownloadTaskUpdatedOrDeleted, action,
                     &AttachmentAction::refresh);
}

// The result can be null, when the attachment has no download task; the callers test isNull()
// before they use the state.
AttachmentDownloadTask downloadTask(Engine *engine, qint64 attachmentId)
{
    return engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
}

AttachmentUploadTask uploadTask(Engine *engine, qint64 attachmentId)
{
    return engine->attachmentUploadTaskEngine()->findAttachmentUploadTaskByAttachmentId(attachmentId);
}

} // namespace

PauseAttachmentUploadAction::PauseAttachmentUploadAction(qint64 attachmentId, ViewContext *viewContext,
                                                         QObject *parent)
    : AttachmentAction(Glyphs::circlePause(), Msg::pauseUpload(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new UploadAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
    // Watched besides the task, because isPermissionGranted() here also depends on the
    // attachment's state. The resume action has no such dependency and so no such watcher.
    connect(new AttachmentWatcher(attachmentId, engine(), this), &AttachmentWatcher::attachmentUpdatedOrDeleted, this,
            &PauseAttachmentUploadAction::refresh);
    refreshOnUploadTask(this, engine());
    refresh();
}

// Needs an Active task and an attachment that is still being hashed or uploaded. With an Active
// task but another attachment state, such as Initial, the result is false.
bool PauseAttachmentUploadAction::isPermissionGranted() const
{
    const Attachment attachment = engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId());
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId());
        return false;
    }
    const AttachmentUploadTask task = uploadTask(engine(), attachmentId());
    // Not logged, unlike the missing attachment above: having no upload task is an ordinary state
    // while the action is merely being refreshed. In onTriggered() the same lack is an error.
    if (task.isNull())
        return false;
    const AttachmentState state = attachment.attachmentState();
    if (state != AttachmentState::ChecksumCalculationOnClientSideInProgress
        && state != AttachmentState::UploadFromClientToServerInProgress)
        return false;
    return AttachmentAction::isPermissionGranted() && task.state() == AttachmentUploadTaskState::Active;
}

void PauseAttachmentUploadAction::onTriggered()
{
    const Attachment attachment = engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId());
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId());
        // An upload cannot go on without its attachment, so the leftover task is removed and not
        // paused.
        engine()->attachmentUploadTaskEngine()->deleteAttachmentUploadTaskByAttachmentId(attachmentId());
        return;
    }
    const AttachmentUploadTask task = uploadTask(engine(), attachmentId());
    if (task.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentUploadTaskNotFoundByAttachmentId(attachmentId());
        return;
    }
    // The task is written anew from its id and path with only the state changed. Anything else a
    // task might come to carry would have to be copied here and in the other updates below.
    engine()->attachmentUploadTaskEngine()->updateAttachmentUploadTask(
        AttachmentUploadTask(task.attachmentId(), task.filePathName(), AttachmentUploadTaskState::Paused));
    // While the client still hashes, the server is told to wait for a new start.
    if (attachment.attachmentState() == AttachmentState::ChecksumCalculationOnClientSideInProgress) {
        // Reached only while hashing; during UploadFromClientToServerInProgress just the local
        // task changes. The state tested is the one read at the top, before the task was updated.
        viewContext()->network()->sendUserTriggeredRequest(
            client_server_protocol::UpdateAttachmentStateRequest(client_server_protocol::Request::nextRequestId(),
                                                                 attachmentId(), AttachmentState::Initial),
            this);
    }
}

ResumeAttachmentUploadAction::ResumeAttachmentUploadAction(qint64 attachmentId, ViewContext *viewContext,
                                                           QObject *parent)
    : AttachmentAction(Glyphs::circleStart(), Msg::resumeUpload(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new UploadAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
    refreshOnUploadTask(this, engine());
    refresh();
}

// Only a Paused task counts, while pausing asks for an Active one, so the two actions are not
// available for the same task at once.
bool ResumeAttachmentUploadAction::isPermissionGranted() const
{
    const AttachmentUploadTask task = uploadTask(engine(), attachmentId());
    return AttachmentAction::isPermissionGranted() && !task.isNull()
        && task.state() == AttachmentUploadTaskState::Paused;
}

void ResumeAttachmentUploadAction::onTriggered()
{
    const AttachmentUploadTask task = uploadTask(engine(), attachmentId());
    if (task.isNull())
        return;
    // Only the local task changes here; no request is sent.
    engine()->attachmentUploadTaskEngine()->updateAttachmentUploadTask(
        AttachmentUploadTask(task.attachmentId(), task.filePathName(), AttachmentUploadTaskState::Active));
}

// No attachment watcher is needed, since the permission and the download task alone decide.
PauseAttachmentDownloadAction::PauseAttachmentDownloadAction(qint64 attachmentId, ViewContext *viewContext,
                                                             QObject *parent)
    : AttachmentAction(Glyphs::circlePause(), Msg::pauseDownload(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new DownloadAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
    refreshOnDownloadTask(this, engine());
    refresh();
}

// The attachment is not looked up, unlike when pausing an upload. The null test stands before the
// state test, so a missing task simply gives false.
bool PauseAttachmentDownloadAction::isPermissionGranted() const
{
    const AttachmentDownloadTask task = downloadTask(engine(), attachmentId());
    return AttachmentAction::isPermissionGranted() && !task.isNull()
        && task.state() == AttachmentDownloadTaskState::Active;
}

void PauseAttachmentDownloadAction::onTriggered()
{
    const AttachmentDownloadTask task = downloadTask(engine(), attachmentId());
    if (task.isNull())
        return;
    // The path is carried over, so that the paused task still names the same target file for a
    // later resume.
    engine()->attachmentDownloadTaskEngine()->updateAttachmentDownloadTask(
        AttachmentDownloadTask(task.attachmentId(), task.filePathName(), AttachmentDownloadTaskState::Paused));
}

ResumeAttachmentDownloadAction::ResumeAttachmentDownloadAction(qint64 attachmentId, ViewContext *viewContext,
                                                               QObject *parent)
    : AttachmentAction(Glyphs::circleStart(), Msg::resumeDownload(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new DownloadAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
    refreshOnDownloadTask(this, engine());
    refresh();
}

// False without a task and for an Active or Completed one.
bool ResumeAttachmentDownloadAction::isPermissionGranted() const
{
    const AttachmentDownloadTask task = downloadTask(engine(), attachmentId());
    return AttachmentAction::isPermissionGranted() && !task.isNull()
        && task.state() == AttachmentDownloadTaskState::Paused;
}

void ResumeAttachmentDownloadAction::onTriggered()
{
    const AttachmentDownloadTask task = downloadTask(engine(), attachmentId());
    // A cancelled download has no task left, so a late resume does nothing and does not bring it
    // back.
    if (task.isNull())
        return;
    engine()->attachmentDownloadTaskEngine()->updateAttachmentDownloadTask(
        AttachmentDownloadTask(task.attachmentId(), task.filePathName(), AttachmentDownloadTaskState::Active));
}

CancelAttachmentDownloadAction::CancelAttachmentDownloadAction(qint64 attachmentId, ViewContext *viewContext,
                                                               QObject *parent)
    : AttachmentAction(Glyphs::circleCross(), Msg::cancelDownload(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new DownloadAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
    refreshOnDownloadTask(this, engine());
    refresh();
}

// Active and Paused downloads can both be cancelled. A Completed task has to stay, because the
// file actions find the downloaded file through it.
bool CancelAttachmentDownloadAction::isPermissionGranted() const
{
    const AttachmentDownloadTask task = downloadTask(engine(), attachmentId());
    return AttachmentAction::isPermissionGranted() && !task.isNull()
        && task.state() != AttachmentDownloadTaskState::Completed;
}

void CancelAttachmentDownloadAction::onTriggered()
{
    // Deletes by id, with no lookup first. Without a task, pausing, resuming and cancelling are
    // all refused, while saving the file, which accepts a null task, can be offered again.
    engine()->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId());
}

} // namespace attachment_actions_impl
