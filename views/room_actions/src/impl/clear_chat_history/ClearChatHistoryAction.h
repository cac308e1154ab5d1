#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// "Clear Chat History", offered to whoever may delete the room.
class ClearChatHistoryAction : public InteractiveAction
{
    Q_OBJECT

public:
    ClearChatHistoryAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
