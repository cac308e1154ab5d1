#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// "Create Group Chat", once per profile.
class CreatePublicRoomAction : public InteractiveAction
{
    Q_OBJECT

public:
    explicit CreatePublicRoomAction(ViewContext *viewContext);

    // The profile's action: a direct child of the view context, made on first use.
    static CreatePublicRoomAction *instance(ViewContext *viewContext);

    void onTriggered() override;
};

} // namespace room_actions_impl
