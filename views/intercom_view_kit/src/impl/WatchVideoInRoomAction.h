#pragma once

#include "impl/IntercomAction.h"

namespace intercom_view_kit_impl {

// Watches the room's camera video; toggles the switch the model holds.
class WatchVideoInRoomAction : public IntercomAction
{
    Q_OBJECT
public:
    WatchVideoInRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void refresh() override { IntercomAction::refresh(); }
    void onTriggered() override { toggleSwitch(); }
};

} // namespace intercom_view_kit_impl
