/*
 * Shows the issue type of one stored message in a selection menu and turns a pick into a server
 * request. The value marked as current is read from the stored message, not from the pick.
 */
#include "SetIssueTypeContextMenu.h"

#include "Network.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/StoredTextMessage.h"
#include "text_message/update/SetIssueTypeRequest.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::findStoredTextMessage;
using text_message_view_kit_impl::followStoredTextMessage;

SetIssueTypeContextMenu::SetIssueTypeContextMenu(qint64 textMessageId, ViewContext *viewContext)
    : m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    followStoredTextMessage(this, m_textMessageId, m_viewContext);
    connect(this, &SelectIssueTypeContextMenu::issueTypeSelected, this, &SetIssueTypeContextMenu::onIssueTypeSelected);
    refresh();
}

void SetIssueTypeContextMenu::refresh()
{
    // A message that can't be found leaves the menu with the value it last showed.
    const TextMessage textMessage = findStoredTextMessage(m_textMessageId, m_viewContext);
    if (!textMessage.isNull())
        setCurrentIssueType(textMessage.properties().issueType());
}

void SetIssueTypeContextMenu::onIssueTypeSelected(const IssueType &value)
{
    using namespace client_server_protocol;
    // Nothing is changed locally here; refresh() shows whatever the stored message holds.
    m_viewContext->network()->sendUserTriggeredRequest(
        SetIssueTypeRequest(Request::nextRequestId(), m_textMessageId, value), this);
}

} // namespace text_message_view_kit
