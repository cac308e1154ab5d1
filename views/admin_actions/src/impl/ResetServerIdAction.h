#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Opens the dialog that gives the server a new identifier. For active administrators only.
class ResetServerIdAction : public InteractiveAction
{
    Q_OBJECT

public:
    ResetServerIdAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
