#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Shows the server's health. For active administrators only.
class ShowServerHealthAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowServerHealthAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
