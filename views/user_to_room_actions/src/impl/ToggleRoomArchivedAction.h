#pragma once

#include "impl/RoomRelationToggleAction.h"

namespace user_to_room_actions_impl {

// Archives the room for my user, or takes it out of the archive.
class ToggleRoomArchivedAction : public RoomRelationToggleAction
{
    Q_OBJECT

public:
    ToggleRoomArchivedAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
        : RoomRelationToggleAction(Archived, roomId, viewContext, parent)
    {
    }
};

} // namespace user_to_room_actions_impl
