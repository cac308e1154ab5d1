#pragma once

#include "InteractiveAction.h"

namespace core_actions_impl {

// "My Sessions on the Server".
class ShowMyUserSessionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowMyUserSessionsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace core_actions_impl
