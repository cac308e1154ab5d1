#pragma once

#include "InteractiveAction.h"

namespace core_actions_impl {

// "Synchronize": one synchronisation cycle per trigger.
class SynchronizeAction : public InteractiveAction
{
    Q_OBJECT

public:
    SynchronizeAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace core_actions_impl
