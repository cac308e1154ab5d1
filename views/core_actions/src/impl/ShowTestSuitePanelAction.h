#pragma once

#include "InteractiveAction.h"

namespace core_actions_impl {

// "Test Suite": never enabled nor shown.
class ShowTestSuitePanelAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowTestSuitePanelAction(ViewContext *viewContext, QObject *parent);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

} // namespace core_actions_impl
