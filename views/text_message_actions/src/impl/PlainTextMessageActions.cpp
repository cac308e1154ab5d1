/*
 * Each constructor pairs an icon and a text with the action, and each triggered handler makes one
 * call that passes on the message id. The three message actions work from the context they were
 * built with and install a permission watcher; the link action takes a bare id, has no watcher and
 * only writes to the clipboard. Nothing here changes a message: replying, editing and opening a
 * discussion go on behind the view context.
 */
#include "impl/PlainTextMessageActions.h"

#include "impl/Msg.h"

#include "EntityUrl.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace text_message_actions_impl {

ReplyToTextMessageAction::ReplyToTextMessageAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::reply(), Msg::reply(), context)
{
    // The watcher is given the room, the comment flag and the user, not the message id, so it asks
    // about posting in that thread. Replying can therefore be open on a message that the user may
    // not edit.
    setPermissionWatcher(new CreateTextMessagePermissionWatcher(context.textMessage().roomId(),
                                                                context.textMessage().isComment(), context.myUserId(),
                                                                context.engine(), this));
}

void ReplyToTextMessageAction::onTriggered()
{
    viewContext()->startReplyToTextMessage(context().textMessageId());
}

OpenDiscussionAction::OpenDiscussionAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::chat(), Msg::discussion(), context)
{
    setPermissionWatcher(
        new OpenDiscussionPermissionWatcher(context.textMessageId(), context.myUserId(), context.engine(), this));
}

void OpenDiscussionAction::onTriggered()
{
    viewContext()->openDiscussion(context().textMessageId(), OpenDiscussionPosition::Bottom);
}

EditTextMessageTextAction::EditTextMessageTextAction(const TextMessageActionContext &context)
    : TextMessageAction(Glyphs::edit(), Msg::editTextMessage(), context)
{
    setPermissionWatcher(
        new UpdateTextMessagePermissionWatcher(context.textMessageId(), context.myUserId(), context.engine(), this));
}

void EditTextMessageTextAction::onTriggered()
{
    viewContext()->editTextMessage(context().textMessageId());
}

CopyTextMessageLinkAction::CopyTextMessageLinkAction(qint64 textMessageId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::copyHyperlink(), Msg::copyMessageLink(), viewContext, parent)
    , m_textMessageId(textMessageId)
{
}

void CopyTextMessageLinkAction::onTriggered()
{
    QGuiApplication::clipboard()->setText(
        text_message_view_kit::EntityUrl(text_message_view_kit::EntityUrl::Message, m_textMessageId).toUrlString(),
        QClipboard::Clipboard);
}

} // namespace text_message_actions_impl
