#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// "Send Files": files chosen in a file dialog go into the room as a new message.
class SendFilesIntoRoomAction : public InteractiveAction
{
    Q_OBJECT

public:
    SendFilesIntoRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
