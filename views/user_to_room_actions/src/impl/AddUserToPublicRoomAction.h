#pragma once

#include "impl/MembershipAction.h"

namespace user_to_room_actions_impl {

// "Add User to Group Chat", also for users found on the server that the profile does not
// hold.
class AddUserToPublicRoomAction : public MembershipAction
{
public:
    AddUserToPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace user_to_room_actions_impl
