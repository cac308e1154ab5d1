#pragma once

#include "impl/RoomRelationToggleAction.h"

namespace user_to_room_actions_impl {

// Mutes the room's notifications for my user, or turns them on again.
class ToggleRoomNotificationsAction : public RoomRelationToggleAction
{
    Q_OBJECT

public:
    ToggleRoomNotificationsAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
        : RoomRelationToggleAction(NotificationsMuted, roomId, viewContext, parent)
    {
    }
};

} // namespace user_to_room_actions_impl
