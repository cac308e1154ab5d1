#pragma once

#include "InteractiveAction.h"

namespace user_to_room_actions_impl {

// "Add / Remove Users": the group chat's members dialog, for its moderators.
class AddRemovePublicRoomUsersAction : public InteractiveAction
{
    Q_OBJECT

public:
    AddRemovePublicRoomUsersAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace user_to_room_actions_impl
