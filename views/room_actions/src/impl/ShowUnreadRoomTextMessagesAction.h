#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// "Show Unread": makes the room the profile's current room and shows its first unread
// message. Always enabled and visible.
class ShowUnreadRoomTextMessagesAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowUnreadRoomTextMessagesAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void refresh() override {}
    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
