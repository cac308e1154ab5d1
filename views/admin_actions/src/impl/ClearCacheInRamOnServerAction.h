#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Asks the server to drop its caches; any answer is confirmed by a toast.
class ClearCacheInRamOnServerAction : public InteractiveAction
{
    Q_OBJECT

public:
    ClearCacheInRamOnServerAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
    void showConfirmation();
};

} // namespace admin_actions_impl
