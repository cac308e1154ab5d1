#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Opens the import users wizard; one per view context, for active administrators.
class ImportUsersAction : public InteractiveAction
{
    Q_OBJECT

public:
    static ImportUsersAction *instance(ViewContext *viewContext);
    void onTriggered() override;

private:
    explicit ImportUsersAction(ViewContext *viewContext);
};

} // namespace user_actions_impl
