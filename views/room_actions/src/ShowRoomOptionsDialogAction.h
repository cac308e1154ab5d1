#pragma once

#include "InteractiveAction.h"

// "Chat Room Options": opens the options dialog of a group chat for its moderators.
class ShowRoomOptionsDialogAction : public InteractiveAction
{
public:
    // A new action owned by the parent; the room's context menu makes one each time.
    static ShowRoomOptionsDialogAction *create(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    ShowRoomOptionsDialogAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 m_roomId;
};
