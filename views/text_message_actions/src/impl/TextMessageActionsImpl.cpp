/*
 * Builds the eleven actions of one message in the constructor, or eleven plain ones when the
 * engine does not know the id. The message is looked up once and wrapped in a context for all but
 * the link action, so a message that changed later needs a new set.
 */
#include "impl/TextMessageActionsImpl.h"

#include "impl/AttachActions.h"
#include "impl/ChangeTextMessageTypeAction.h"
#include "impl/DeleteTextMessageAction.h"
#include "impl/PlainTextMessageActions.h"

#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"

#include <QAction>
#include <QDebug>

namespace text_message_actions_impl {

TextMessageActionsImpl::TextMessageActionsImpl(qint64 textMessageId, ViewContext *viewContext, QObject *parent)
    : TextMessageActions(parent)
{
    const TextMessage message =
        viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        // Inert placeholders keep every accessor usable.
        for (QAction **slot : {&m_reply, &m_openDiscussion, &m_toRegular, &m_toIssue, &m_toMeeting, &m_edit,
                               &m_attachFile, &m_attachFromClipboard, &m_attachScreenArea, &m_delete, &m_copyLink})
            *slot = new QAction(this);
        qCritical() << "Invalid TextMessageActionContext";
        // Leaving here keeps the context from looking up a room and attachments for a null
        // message.
        return;
    }
    // A local is enough, since TextMessageAction keeps its own copy.
    const TextMessageActionContext context(message, this, viewContext);
    m_reply = new ReplyToTextMessageAction(context);
    m_openDiscussion = new OpenDiscussionAction(context);
    m_toRegular = new ChangeTextMessageTypeAction(TextMessageType::Regular, context);
    m_toIssue = new ChangeTextMessageTypeAction(TextMessageType::Issue, context);
    m_toMeeting = new ChangeTextMessageTypeAction(TextMessageType::Meeting, context);
    m_edit = new EditTextMessageTextAction(context);
    m_attachFile = new AttachFileAction(context);
    m_attachFromClipboard = new AttachFilesFromClipboardAction(context);
    m_attachScreenArea = new AttachScreenAreaAction(context);
    m_delete = new DeleteTextMessageAction(context);
    m_copyLink = new CopyTextMessageLinkAction(textMessageId, viewContext, this);
}

QList<QAction *> TextMessageActionsImpl::allTextMessageActions() const
{
    // Nine of the eleven, in menu order; open discussion and copy link have to be fetched through
    // their own accessors. For an unknown message these are nine placeholders, not null pointers.
    return {m_reply,      m_toRegular,           m_toIssue,          m_toMeeting, m_edit,
            m_attachFile, m_attachFromClipboard, m_attachScreenArea, m_delete};
}

} // namespace text_message_actions_impl
