#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Opens the push notification options, in the dialog the server's generation calls for.
// For active administrators only.
class PushNotificationOptionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    PushNotificationOptionsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
