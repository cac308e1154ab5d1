#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// "Delete this Room", after a destructive confirmation.
class DeleteRoomAction : public InteractiveAction
{
    Q_OBJECT

public:
    DeleteRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
