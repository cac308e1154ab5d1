#pragma once

#include "InteractiveAction.h"

namespace private_chat_actions_impl {

// "Create Private Chat": the find people window, for whoever may create private chats.
class CreatePrivateChatAction : public InteractiveAction
{
    Q_OBJECT

public:
    CreatePrivateChatAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace private_chat_actions_impl
