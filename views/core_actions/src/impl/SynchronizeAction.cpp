/*
 * Passes each trigger on to the controller of the action's context, which is looked up at that
 * moment and starts the cycle.
 */
#include "impl/SynchronizeAction.h"

#include "impl/Msg.h"
#include "Controller.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

SynchronizeAction::SynchronizeAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::synchronize(), Msg::synchronize(), viewContext, parent)
{
}

void SynchronizeAction::onTriggered()
{
    InteractiveAction::onTriggered();
    viewContext()->controller()->startSyncCycle();
}

} // namespace core_actions_impl
