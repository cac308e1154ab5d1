#include "SetIssueStatusContextMenu.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "entity_watchers/EntityWatchers.h"
#include "text_message/update/SetIssueStatusRequest.h"

#include <QDebug>

namespace text_message_view_kit {

SetIssueStatusContextMenu::SetIssueStatusContextMenu(qint64 textMessageId, ViewContext *viewContext)
    : m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    EntityAccents::instance(m_viewContext)->registerEntityAccenter(EntityType::TextMessage, m_textMessageId, this);
    auto *watcher = new TextMessageWatcher(m_textMessageId, m_viewContext->model()->engine(), this);
    connect(watcher, &TextMessageWatcher::textMessageUpdated, this, &SetIssueStatusContextMenu::refresh);
    connect(this, &SelectIssueStatusContextMenu::issueStatusSelected, this,
            &SetIssueStatusContextMenu::onIssueStatusSelected);
    refresh();
}

void SetIssueStatusContextMenu::popup(qint64 textMessageId, ViewContext *viewContext)
{
    viewContext->popup(new SetIssueStatusContextMenu(textMessageId, viewContext));
}

void SetIssueStatusContextMenu::refresh()
{
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_textMessageId);
        return;
    }
    setCurrentIssueStatus(textMessage.properties().issueStatus());
}

void SetIssueStatusContextMenu::onIssueStatusSelected(const IssueStatus &value)
{
    using namespace client_server_protocol;
    m_viewContext->network()->sendUserTriggeredRequest(
        SetIssueStatusRequest(Request::nextRequestId(), m_textMessageId, value), this);
}

} // namespace text_message_view_kit
