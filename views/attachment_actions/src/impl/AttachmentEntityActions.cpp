/*
 * Carries out the commands that act on the attachment itself: copy its link, show its details,
 * rename, move or delete it. Triggering an action mostly just opens the next piece of interface, a
 * dialog, banner or confirmation box, and passes it the attachment id. Rename, move and delete
 * each install the same kind of permission watcher; copying the link and showing the details have
 * none and stay available.
 */
#include "impl/AttachmentEntityActions.h"

#include "impl/AttachmentInfoDialog.h"
#include "impl/MoveAttachmentBannerWidget.h"
#include "impl/Msg.h"
#include "impl/RenameAttachmentDialog.h"

#include "EntityAccents.h"
#include "EntityUrl.h"
#include "InteractiveConfirmationBox.h"
#include "ViewContext.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace attachment_actions_impl {

CopyAttachmentLinkAction::CopyAttachmentLinkAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : AttachmentAction(Glyphs::copyHyperlink(), Msg::copyLink(), attachmentId, viewContext, parent)
{
}

void CopyAttachmentLinkAction::onTriggered()
{
    // Clipboard mode is the ordinary copy and paste clipboard, not the mouse selection of X11.
    QGuiApplication::clipboard()->setText(text_message_view_kit::EntityUrl(text_message_view_kit::EntityUrl::Attachment, attachmentId()).toUrlString(),
                                          QClipboard::Clipboard);
}

ShowAttachmentInfoAction::ShowAttachmentInfoAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : AttachmentAction(Glyphs::information(), Msg::attachmentInfo(), attachmentId, viewContext, parent)
{
}

void ShowAttachmentInfoAction::onTriggered()
{
    AttachmentInfoDialog::popup(attachmentId(), viewContext());
}

RenameAttachmentAction::RenameAttachmentAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : AttachmentAction(Glyphs::edit(), RenameAttachmentDialog::titleText(), attachmentId, viewContext, parent)
{
    // engine() and myUserId() can be used here because the base class, with its view context, is
    // already built. The action is the watcher's parent.
    setPermissionWatcher(new RenameOrDeleteAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
}

void RenameAttachmentAction::onTriggered()
{
    RenameAttachmentDialog::popup(attachmentId(), viewContext());
}

MoveAttachmentAction::MoveAttachmentAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : AttachmentAction(Glyphs::move(), Msg::moveAttachment(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new RenameOrDeleteAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
}

void MoveAttachmentAction::onTriggered()
{
    // Nothing is moved yet; the banner only starts the choice of the target message.
    viewContext()->setBannerWidget(new MoveAttachmentBannerWidget(attachmentId(), viewContext()));
}

DeleteAttachmentAction::DeleteAttachmentAction(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
    : AttachmentAction(Glyphs::trashCan(), Msg::deleteAttachment(), attachmentId, viewContext, parent)
{
    setPermissionWatcher(new RenameOrDeleteAttachmentPermissionWatcher(attachmentId, myUserId(), engine(), this));
}

void DeleteAttachmentAction::onTriggered()
{
    // The box gets the action's own watcher, so the confirmation depends on the same permission as
    // the menu entry.
    auto *box = new InteractiveConfirmationBox(Msg::deleteConfirmation(), Msg::deleteText(), permissionWatcher(),
                                               viewContext());
    EntityAccents::instance(viewContext())->registerEntityAccenter(EntityType::Attachment, attachmentId(), box);
    box->setDestructive(true);
    // The request is prepared with a fresh id on each trigger and handed to the box; this method
    // does not send it. The box is fully set up before it is shown.
    box->setRequest(client_server_protocol::DeleteAttachmentRequest(client_server_protocol::Request::nextRequestId(),
                                                                    attachmentId()));
    viewContext()->popup(box);
}

} // namespace attachment_actions_impl
