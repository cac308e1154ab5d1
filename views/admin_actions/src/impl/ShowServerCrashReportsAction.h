#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Shows the server's crash reports. For active administrators only.
class ShowServerCrashReportsAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowServerCrashReportsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
