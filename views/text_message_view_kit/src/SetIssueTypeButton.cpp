#include "SetIssueTypeButton.h"

#include "SetIssueTypeContextMenu.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "Resources.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "entity_watchers/EntityWatchers.h"
#include "impl/Msg.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/button/MButtonStyle.h"

#include <QDebug>

namespace text_message_view_kit {

SetIssueTypeButton::SetIssueTypeButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleLight::global());
    connect(this, &QPushButton::clicked, this, &SetIssueTypeButton::onClicked);
    auto *watcher = new TextMessageWatcher(m_textMessageId, m_viewContext->model()->engine(), this);
    connect(watcher, &TextMessageWatcher::textMessageUpdated, this, &SetIssueTypeButton::refresh);
    refresh();
}

void SetIssueTypeButton::refresh()
{
    setIcon(SvgIcon());
    setToolTip(QString());
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_textMessageId);
        return;
    }
    if (textMessage.textMessageType() != TextMessageType::Issue)
        return;
    const IssueType value = textMessage.properties().issueType();
    setIcon(Resources::global().issueTypeIcon(value));
    setToolTip(text_message_view_kit_impl::Msg::issue_type() + QStringLiteral(": ") + value.displayName());
}

void SetIssueTypeButton::onClicked()
{
    Model *model = m_viewContext->model();
    const SetIssuePropertyPermissionWatcher permission(m_textMessageId, model->myUserId(), model->engine(), nullptr);
    if (permission.permission().isGranted())
        m_viewContext->popup(new SetIssueTypeContextMenu(m_textMessageId, m_viewContext));
}

} // namespace text_message_view_kit
