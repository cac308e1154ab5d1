#pragma once

#include "impl/TextMessageAction.h"

namespace text_message_actions_impl {

// Deletes the message for everyone: always confirmed, with a tick where attachments go
// with it, and a second box where a discussion does.
class DeleteTextMessageAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit DeleteTextMessageAction(const TextMessageActionContext &context);

    void onTriggered() override;
};

} // namespace text_message_actions_impl
