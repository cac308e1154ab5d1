/*
 * Converts a message to the one target type given at construction, from which the icon, the text
 * and the permission check also follow. A regular message is converted at once by a request to the
 * server. For other types the request is handed to a confirmation box instead.
 */
#include "impl/ChangeTextMessageTypeAction.h"

#include "impl/Msg.h"

#include "EntityAccents.h"
#include "InteractiveConfirmationBox.h"
#include "Network.h"
#include "Resources.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

namespace text_message_actions_impl {

ChangeTextMessageTypeAction::ChangeTextMessageTypeAction(const TextMessageType &targetType,
                                                         const TextMessageActionContext &context)
    : TextMessageAction(text_message_view_kit::Resources::global().textMessageTypeIcon(targetType),
                        Msg::turnInto().arg(targetType.displayName()), context)
    , m_targetType(targetType)
{
    // The target type is part of the permission check, so two of these actions on one message can
    // differ in whether they are offered.
    setPermissionWatcher(new UpdateTextMessagePermissionWatcher(context.textMessageId(), targetType,
                                                                context.myUserId(), context.engine(), this));
    refresh();
}

client_server_protocol::SetTextMessageTypeRequest ChangeTextMessageTypeAction::createRequest() const
{
    return client_server_protocol::SetTextMessageTypeRequest(client_server_protocol::Request::nextRequestId(),
                                                             context().textMessageId(), m_targetType);
}

void ChangeTextMessageTypeAction::onTriggered()
{
    // This is the type held by the context's copy of the message, not a fresh lookup.
    const TextMessageType current = context().textMessage().textMessageType();
    if (current == TextMessageType::Regular) {
        viewContext()->network()->sendUserTriggeredRequest(createRequest(), viewContext());
        return;
    }
    // The text names the current type twice: turning an issue into a meeting fills its three
    // places with issue, meeting, issue.
    auto *box = new InteractiveConfirmationBox(
        Msg::convertConfirmation().arg(m_targetType.displayName()),
        Msg::convertText().arg(current.displayName(), m_targetType.displayName(), current.displayName()),
        permissionWatcher(), viewContext());
    box->setDestructive(true);
    box->setRequest(createRequest());
    viewContext()->popup(box);
    EntityAccents::instance(viewContext())->registerEntityAccenter(EntityType::TextMessage, context().textMessageId(),
                                                                   box);
}

} // namespace text_message_actions_impl
