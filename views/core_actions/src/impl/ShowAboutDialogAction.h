/*
 * Adds just a trigger handler to InteractiveAction, which is given the context on construction.
 */
#pragma once

#include "InteractiveAction.h"

namespace core_actions_impl {

// "About Ombrix Messenger".
class ShowAboutDialogAction : public InteractiveAction
{
    Q_OBJECT

public:
    ShowAboutDialogAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace core_actions_impl
