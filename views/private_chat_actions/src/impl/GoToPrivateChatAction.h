#pragma once

#include "InteractiveAction.h"

namespace private_chat_actions_impl {

// Opens the private chat with a user: the existing one (no permission needed), or one
// that the server creates for whoever may create private chats.
class GoToPrivateChatAction : public InteractiveAction
{
    Q_OBJECT

public:
    GoToPrivateChatAction(qint64 userId, ViewContext *viewContext, QObject *parent);

    qint64 userId() const { return m_userId; }
    bool isRoomExists() const;

    bool isPermissionGranted() const override;
    void refresh() override;
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace private_chat_actions_impl
