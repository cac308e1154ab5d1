#pragma once

#include "impl/TextMessageAction.h"

#include "TextMessageType.h"
#include "text_message/update/SetTextMessageTypeRequest.h"

namespace text_message_actions_impl {

// Turns the message into another type: at once from a regular message, after a
// confirmation from an issue or a meeting, whose own information would be lost.
class ChangeTextMessageTypeAction : public TextMessageAction
{
    Q_OBJECT

public:
    ChangeTextMessageTypeAction(const TextMessageType &targetType, const TextMessageActionContext &context);

    client_server_protocol::SetTextMessageTypeRequest createRequest() const;
    void onTriggered() override;

private:
    TextMessageType m_targetType;
};

} // namespace text_message_actions_impl
