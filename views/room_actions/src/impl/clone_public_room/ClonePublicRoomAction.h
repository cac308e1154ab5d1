/*
 * Declares an action bound at construction to one room id, which a trigger passes on.
 */
#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// Opens the room's ClonePublicRoomDialog.
class ClonePublicRoomAction : public InteractiveAction
{
    Q_OBJECT

public:
    ClonePublicRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
