/*
 * Offers the issue statuses for a stored message, with the message's own status as the current
 * one, and sends a request for the one picked. The pick is not marked here: the current status is
 * taken only from the stored message, in refresh.
 */
#include "SetIssueStatusContextMenu.h"

#include "Network.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/StoredTextMessage.h"
#include "text_message/update/SetIssueStatusRequest.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::findStoredTextMessage;
using text_message_view_kit_impl::followStoredTextMessage;

SetIssueStatusContextMenu::SetIssueStatusContextMenu(qint64 textMessageId, ViewContext *viewContext)
    : m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    followStoredTextMessage(this, m_textMessageId, m_viewContext);
    connect(this, &SelectIssueStatusContextMenu::issueStatusSelected, this,
            &SetIssueStatusContextMenu::onIssueStatusSelected);
    // Marks the stored status before the menu is first shown.
    refresh();
}

void SetIssueStatusContextMenu::popup(qint64 textMessageId, ViewContext *viewContext)
{
    viewContext->popup(new SetIssueStatusContextMenu(textMessageId, viewContext));
}

void SetIssueStatusContextMenu::refresh()
{
    const TextMessage textMessage = findStoredTextMessage(m_textMessageId, m_viewContext);
    // When the message is not found, the current mark stays as it was.
    if (!textMessage.isNull())
        setCurrentIssueStatus(textMessage.properties().issueStatus());
}

void SetIssueStatusContextMenu::onIssueStatusSelected(const IssueStatus &value)
{
    using namespace client_server_protocol;
    // The result is not looked at, so a refused request leaves the mark on the stored status.
    m_viewContext->network()->sendUserTriggeredRequest(
        SetIssueStatusRequest(Request::nextRequestId(), m_textMessageId, value), this);
}

} // namespace text_message_view_kit
