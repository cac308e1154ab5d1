/*
 * Asks before deleting a message, and asks harder the more would be lost with it. Without
 * comments, a single box carries the delete request. With comments, the first box carries none,
 * and confirming it opens a second box that does. Attachments add a paragraph and a
 * pre-confirmation to the first box.
 */
#include "impl/DeleteTextMessageAction.h"

#include "impl/Msg.h"

#include "DiscussionChart.h"
#include "Engine.h"
#include "EntityAccents.h"
#include "InteractiveConfirmationBox.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/window/WidgetUtil.h"

#include <QLabel>

namespace text_message_actions_impl {

namespace {

InteractiveConfirmationBox *deletionBox(const TextMessageActionContext &context, const QString &title,
                                        const QString &richText, const PermissionWatcher *watcher)
{
    auto *box = new InteractiveConfirmationBox(title, richText, watcher, context.viewContext());
    // The body is put together with HTML line breaks, which plain text would show as they are.
    box->body()->textLabel()->setTextFormat(Qt::RichText);
    EntityAccents::instance(context.viewContext())
        ->registerEntityAccenter(EntityType::TextMessage, context.textMessageId(), box);
    box->setDestructive(true);
    return box;
}

client_server_protocol::DeleteTextMessageRequest deleteRequest(qint64 textMessageId)
{
    // Each call draws a new request id, so a request is built for one box and not shared between
    // boxes.
    return client_server_protocol::DeleteTextMessageRequest(client_server_protocol::Request::nextRequestId(),
                                                            textMessageId);
}

} // namespace

DeleteTextMessageAction::DeleteTextMessageAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::trashCan(),
                        Msg::deleteWord() + u' ' + context.textMessage().textMessageType().displayName(), context)
{
    setPermissionWatcher(
        new DeleteTextMessagePermissionWatcher(context.textMessageId(), context.myUserId(), context.engine(), this));
}

void DeleteTextMessageAction::onTriggered()
{
    const TextMessageActionContext &c = context();
    const qsizetype attachmentCount = c.attachments().size();
    // Comments are counted as the children of this message in its room's discussion chart; the
    // count decides between one box and two.
    const qsizetype commentCount = c.engine()
                                       ->textMessageEngine()
                                       ->discussionChartByRoomId(c.textMessage().roomId())
                                       .childrenTextMessageIds(c.textMessageId())
                                       .size();
    const QString typeName = c.textMessage().textMessageType().displayName();
    // The body has two paragraphs, what will be deleted and the closing question, or three when
    // files are attached.
    QString body = Msg::willBeDeleted().arg(typeName) + QStringLiteral("<br/><br/>");
    if (attachmentCount > 0)
        body += Msg::attachedFilesDeleted() + QStringLiteral("<br/><br/>");
    body += Msg::areYouSure();

    InteractiveConfirmationBox *box = deletionBox(c, Msg::deleteConfirmation().arg(typeName), body, permissionWatcher());
    if (attachmentCount > 0)
        box->setPreConfirmationEnabled(true);
    if (commentCount == 0) {
        box->setRequest(deleteRequest(c.textMessageId()));
        viewContext()->popup(box);
        return;
    }
    // The discussion goes too: a second box, after the first has closed, sends the request.
    const TextMessageActionContext copy = c;
    // The receiver should not be the action, which may be gone before the box is confirmed: the
    // window is used, or the view context if no window is found. The lambda holds its own copy of
    // the context for the same reason.
    QObject *receiver = WidgetUtil::findWindow(this);
    if (!receiver)
        receiver = viewContext();
    // Queued, so the lambda runs from the event loop once the emission has returned; a direct call
    // would open the second box while the first was still handling its confirmation.
    connect(
        box, &MConfirmationBox::confirmed, receiver,
        [copy] {
            DeleteTextMessagePermissionWatcher watcher(copy.textMessageId(), copy.myUserId(), copy.engine(), nullptr);
            InteractiveConfirmationBox *second =
                deletionBox(copy, Msg::deleteDiscussionConfirmation(), Msg::deleteDiscussionText(), &watcher);
            // Set whether or not there are attachments, since losing the discussion is reason
            // enough for the extra step.
            second->setPreConfirmationEnabled(true);
            // The request is made here and not with the first box, so cancelling the first box
            // uses up no request id.
            second->setRequest(deleteRequest(copy.textMessageId()));
            copy.viewContext()->popup(second);
        },
        Qt::QueuedConnection);
    viewContext()->popup(box);
}

} // namespace text_message_actions_impl
