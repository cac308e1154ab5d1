#pragma once

#include "impl/IntercomAction.h"

namespace intercom_view_kit_impl {

// Streams my camera into the room; turning it on needs the camera.
class StreamVideoToRoomAction : public IntercomAction
{
    Q_OBJECT
public:
    StreamVideoToRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void refresh() override { IntercomAction::refresh(); }
    void onTriggered() override { switchByCheckedState(); }
};

} // namespace intercom_view_kit_impl
