#include "SetIssueTypeContextMenu.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "entity_watchers/EntityWatchers.h"
#include "text_message/update/SetIssueTypeRequest.h"

#include <QDebug>

namespace text_message_view_kit {

SetIssueTypeContextMenu::SetIssueTypeContextMenu(qint64 textMessageId, ViewContext *viewContext)
    : m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    EntityAccents::instance(m_viewContext)->registerEntityAccenter(EntityType::TextMessage, m_textMessageId, this);
    auto *watcher = new TextMessageWatcher(m_textMessageId, m_viewContext->model()->engine(), this);
    connect(watcher, &TextMessageWatcher::textMessageUpdated, this, &SetIssueTypeContextMenu::refresh);
    connect(this, &SelectIssueTypeContextMenu::issueTypeSelected, this, &SetIssueTypeContextMenu::onIssueTypeSelected);
    refresh();
}

void SetIssueTypeContextMenu::refresh()
{
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_textMessageId);
        return;
    }
    setCurrentIssueType(textMessage.properties().issueType());
}

void SetIssueTypeContextMenu::onIssueTypeSelected(const IssueType &value)
{
    using namespace client_server_protocol;
    m_viewContext->network()->sendUserTriggeredRequest(
        SetIssueTypeRequest(Request::nextRequestId(), m_textMessageId, value), this);
}

} // namespace text_message_view_kit
