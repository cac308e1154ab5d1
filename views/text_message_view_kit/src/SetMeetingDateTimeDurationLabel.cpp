/*
 * Shows a meeting's time as elided text that follows the engine's events and, given permission,
 * opens an editor on click. The label keeps only the message id and looks the message up afresh on
 * each refresh, so no stale copy is held. Updates and deletions both lead to refreshFromModel(),
 * while the permission watcher separately controls whether the label is clickable.
 */
#include "SetMeetingDateTimeDurationLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "MeetingDateTimeDurationDialog.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace text_message_view_kit {

SetMeetingDateTimeDurationLabel::SetMeetingDateTimeDurationLabel(qint64 textMessageId, ViewContext *viewContext,
                                                                 QWidget *parent)
    : MLabel(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setTextElidingEnabled(true);
    refreshFromModel();
    Model *model = m_viewContext->model();
    connect(model->engine(), &Engine::engineEvent, this, &SetMeetingDateTimeDurationLabel::onEngineEvent);
    connect(this, &MLabel::clicked, this, &SetMeetingDateTimeDurationLabel::onClicked);
    m_permissionWatcher =
        new UpdateTextMessagePermissionWatcher(m_textMessageId, model->myUserId(), model->engine(), this);
    const auto applyPermission = [this] { setClickable(m_permissionWatcher->permission().isGranted()); };
    connect(m_permissionWatcher, &PermissionWatcher::changed, this, applyPermission);
    // The signal covers later changes only by being emitted, so the starting state is applied by
    // hand.
    applyPermission();
}

void SetMeetingDateTimeDurationLabel::refreshFromModel()
{
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    // This also covers a deleted message, once the lookup no longer finds it.
    if (textMessage.isNull() || textMessage.textMessageType() != TextMessageType::Meeting) {
        hide();
        return;
    }
    setText(textMessage.properties().dateTimeDuration().toFormattedString());
    // Calling show() on a widget without a parent would open it as a window of its own.
    if (parentWidget())
        show();
}

void SetMeetingDateTimeDurationLabel::onEngineEvent(const EngineEvent &event)
{
    // The type has to be checked before the cast, since static_cast does no check at run time.
    if (event.type() == EngineEventType::TextMessagesUpdated) {
        if (static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().containsByTextMessageId(
                m_textMessageId))
            refreshFromModel();
    } else if (event.type() == EngineEventType::TextMessageDeleted) {
        if (static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage().textMessageId()
            == m_textMessageId)
            refreshFromModel();
    }
}

void SetMeetingDateTimeDurationLabel::onClicked()
{
    const ToolWidgetKey key(QStringLiteral("MeetingDateTimeDurationDialog"), m_viewContext->profile()->profileName(),
                            m_textMessageId);
    // Local copies let the factory lambda avoid capturing this, so it doesn't depend on the label
    // still existing when it runs.
    ViewContext *viewContext = m_viewContext;
    const qint64 textMessageId = m_textMessageId;
    ToolWidget::popup(
        [viewContext, textMessageId] { return new MeetingDateTimeDurationDialog(viewContext, textMessageId, nullptr); },
        m_viewContext->hostForToolWidget(), key, ToolWidgetOptions());
}

} // namespace text_message_view_kit
