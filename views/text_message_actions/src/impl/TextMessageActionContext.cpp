/*
 * Copies the message, looks up its room and gathers its attachments at construction, while the
 * engine and the user id are asked of the model on each call. The view context is dereferenced at
 * once, so it must not be null and has to outlive later calls to engine() and myUserId().
 */
#include "impl/TextMessageActionContext.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "Model.h"
#include "RoomEngine.h"
#include "ViewContext.h"

namespace text_message_actions_impl {

TextMessageActionContext::TextMessageActionContext(const TextMessage &textMessage, QObject *parent,
                                                   ViewContext *viewContext)
    : m_parent(parent)
    , m_viewContext(viewContext)
    , m_textMessage(textMessage)
{
    Engine *engine = viewContext->model()->engine();
    m_room = engine->roomEngine()->findRoomByRoomId(textMessage.roomId());
    for (const Attachment &attachment :
         engine->attachmentEngine()->attachmentsByTextMessageId(textMessage.textMessageId()))
        m_attachments.append(attachment);
}

Engine *TextMessageActionContext::engine() const
{
    return m_viewContext->model()->engine();
}

qint64 TextMessageActionContext::myUserId() const
{
    return m_viewContext->model()->myUserId();
}

} // namespace text_message_actions_impl
