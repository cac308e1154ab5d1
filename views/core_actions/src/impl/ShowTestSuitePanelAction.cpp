/*
 * Keeps the action out of reach by refusing its permission outright, whatever popup is registered
 * for it.
 */
#include "impl/ShowTestSuitePanelAction.h"

#include "impl/Msg.h"
#include "CoreActionsPopups.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ShowTestSuitePanelAction::ShowTestSuitePanelAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::testCase(), Msg::testSuite(), viewContext, parent)
{
}

bool ShowTestSuitePanelAction::isPermissionGranted() const
{
    // Does not consult the permissions stored by the server, so granting them all changes nothing
    // here.
    return false;
}

void ShowTestSuitePanelAction::onTriggered()
{
    InteractiveAction::onTriggered();
    if (const auto popup = CoreActionsPopups::registered().showTestSuitePanel)
        popup(viewContext());
}

} // namespace core_actions_impl
