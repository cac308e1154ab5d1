#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Deletes the server's crash reports after a confirmation.
class DeleteServerCrashReportsAction : public InteractiveAction
{
    Q_OBJECT

public:
    DeleteServerCrashReportsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
