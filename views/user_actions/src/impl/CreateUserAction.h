#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Opens the user creation wizard; one per view context, for active administrators.
class CreateUserAction : public InteractiveAction
{
    Q_OBJECT

public:
    static CreateUserAction *instance(ViewContext *viewContext);
    void onTriggered() override;

private:
    explicit CreateUserAction(ViewContext *viewContext);
};

} // namespace user_actions_impl
