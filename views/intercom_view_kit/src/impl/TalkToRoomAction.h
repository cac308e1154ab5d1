#pragma once

#include "impl/IntercomAction.h"

namespace intercom_view_kit_impl {

// Talks into the room; turning it on needs the microphone.
class TalkToRoomAction : public IntercomAction
{
    Q_OBJECT
public:
    TalkToRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void refresh() override { IntercomAction::refresh(); }
    void onTriggered() override { switchByCheckedState(); }
};

} // namespace intercom_view_kit_impl
