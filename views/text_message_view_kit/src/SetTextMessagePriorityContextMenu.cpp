/*
 * Shows the priority of one stored message in a selection menu and turns a pick into a server
 * request. Display and sending are separate paths: refresh() reads the stored message, and the
 * selection handler only sends.
 */
#include "SetTextMessagePriorityContextMenu.h"

#include "Network.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/StoredTextMessage.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::findStoredTextMessage;
using text_message_view_kit_impl::followStoredTextMessage;

SetTextMessagePriorityContextMenu::SetTextMessagePriorityContextMenu(qint64 textMessageId, ViewContext *viewContext)
    : m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    followStoredTextMessage(this, m_textMessageId, m_viewContext);
    connect(this, &SelectTextMessagePriorityContextMenu::textMessagePrioritySelected, this,
            &SetTextMessagePriorityContextMenu::onTextMessagePrioritySelected);
    // Sets the starting value, so that the menu has its current priority before it is shown.
    refresh();
}

void SetTextMessagePriorityContextMenu::refresh()
{
    const TextMessage textMessage = findStoredTextMessage(m_textMessageId, m_viewContext);
    // For a message that can't be found, the previously set priority stays in place.
    if (!textMessage.isNull())
        setCurrentTextMessagePriority(textMessage.properties().priority());
}

void SetTextMessagePriorityContextMenu::onTextMessagePrioritySelected(const TextMessagePriority &value)
{
    using namespace client_server_protocol;
    m_viewContext->network()->sendUserTriggeredRequest(
        SetTextMessagePriorityRequest(Request::nextRequestId(), m_textMessageId, value), this);
}

} // namespace text_message_view_kit
