/*
 * Builds a pop-up menu for one user: the display name as title, the shared account actions below
 * it, then a permissions action made for this menu alone.
 */
#include "UserAccountSettingsContextMenu.h"

#include "ShowPermissionsAction.h"
#include "UserActions.h"
#include "impl/UserActionsUtil.h"

#include "ViewContext.h"

UserAccountSettingsContextMenu::UserAccountSettingsContextMenu(qint64 userId, ViewContext *viewContext)
    : MMenu(viewContext->parentForPopupBox())
{
    // For a user who is not found the constructor stops here, leaving the menu without title and
    // actions.
    const User user = user_actions_impl::findUserOrLog(viewContext, userId);
    if (user.isNull())
        return;
    addTitle(user.displayName());
    addActions(UserActions::instance(userId, viewContext)->userAccountSettingsActions(), Qt::Vertical);
    // The user's individual global permissions; the menu owns this one.
    addAction(ShowPermissionsAction::createForIndividualInGlobalScope(userId, viewContext, this));
}

void UserAccountSettingsContextMenu::popup(qint64 userId, ViewContext *viewContext)
{
    (new UserAccountSettingsContextMenu(userId, viewContext))->PopupBox::popup();
}
