#pragma once

#include "impl/IntercomAction.h"

namespace intercom_view_kit_impl {

// Listens to the room's audio; toggles the switch the model holds.
class ListenInRoomAction : public IntercomAction
{
    Q_OBJECT
public:
    ListenInRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void refresh() override { IntercomAction::refresh(); }
    void onTriggered() override { toggleSwitch(); }
};

} // namespace intercom_view_kit_impl
