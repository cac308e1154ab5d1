/*
 * Runs the about popup registered in CoreActionsPopups, after the base class has handled the
 * trigger.
 */
#include "impl/ShowAboutDialogAction.h"

#include "impl/Msg.h"
#include "CoreActionsPopups.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ShowAboutDialogAction::ShowAboutDialogAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::information(), Msg::aboutApplication(), viewContext, parent)
{
}

void ShowAboutDialogAction::onTriggered()
{
    InteractiveAction::onTriggered();
    // Fetched anew on each trigger; an unset popup leaves just the base class's handling.
    if (const auto popup = CoreActionsPopups::registered().showAboutDialog)
        popup(viewContext());
}

} // namespace core_actions_impl
