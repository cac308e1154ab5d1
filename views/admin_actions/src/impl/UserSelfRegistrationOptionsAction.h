#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Opens the self-registration options of the server. For active administrators only.
class UserSelfRegistrationOptionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    UserSelfRegistrationOptionsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
