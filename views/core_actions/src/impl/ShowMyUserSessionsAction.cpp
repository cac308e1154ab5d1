/*
 * Opens the session dialog for the action's context. The dialog is called directly, with no popup
 * to be registered in CoreActionsPopups first.
 */
#include "impl/ShowMyUserSessionsAction.h"

#include "impl/Msg.h"
#include "UserSessionInfosDialog.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ShowMyUserSessionsAction::ShowMyUserSessionsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::laptopAndSmartphone(), Msg::myUserSessions(), viewContext, parent)
{
}

void ShowMyUserSessionsAction::onTriggered()
{
    InteractiveAction::onTriggered();
    UserSessionInfosDialog::popup(viewContext());
}

} // namespace core_actions_impl
