#pragma once

#include "InteractiveAction.h"

namespace user_to_room_actions_impl {

// Pins, archives or mutes a room for my own user, or undoes it: text, icon and prepared
// request follow my stored relation to the room. No confirmation.
class RoomRelationToggleAction : public InteractiveAction
{
    Q_OBJECT

public:
    enum Flag { Pinned, Archived, NotificationsMuted };

    RoomRelationToggleAction(Flag flag, qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 roomId() const { return m_roomId; }
    // The flag of my relation to the room; false without one.
    bool isFlagSet() const;

    void refresh() override;

private:
    Flag m_flag;
    qint64 m_roomId;
};

} // namespace user_to_room_actions_impl
