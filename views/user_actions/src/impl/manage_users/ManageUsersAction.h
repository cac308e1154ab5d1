#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Opens the manage users window; one per view context, for active administrators.
class ManageUsersAction : public InteractiveAction
{
    Q_OBJECT

public:
    static ManageUsersAction *instance(ViewContext *viewContext);
    void onTriggered() override;

private:
    explicit ManageUsersAction(ViewContext *viewContext);
};

} // namespace user_actions_impl
