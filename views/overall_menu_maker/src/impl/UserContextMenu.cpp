/*
 * Builds the context menu for a user outside of a room. The constructor looks the user up, sets
 * the title and lays out what determineActions() returns; that function is static, so UserMenuPane
 * fills its tool bar from the same list.
 */
#include "impl/UserContextMenu.h"

#include "CoreActions.h"
#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "MenuActionSets.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"

namespace overall_menu_maker_impl {

UserContextMenu *UserContextMenu::popup(qint64 userId, ViewContext *viewContext)
{
    auto *menu = new UserContextMenu(userId, viewContext, viewContext->parentForPopupBox());
    menu->PopupBox::popup();
    return menu;
}

UserContextMenu::UserContextMenu(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
{
    const User user = viewContext->model()->engine()->userEngine()->findUserByUserId(userId);
    // For an unknown user the menu stays without title, entries and accent registration.
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return;
    }
    addTitle(user.displayNameWithUserName());
    addActions(determineActions(userId, viewContext, this), Qt::Vertical);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::User, userId, this);
}

QList<QAction *> UserContextMenu::determineActions(qint64 userId, ViewContext *viewContext, QObject *parent)
{
    QList<QAction *> actions{MenuActionSets::openUserProfileAction(userId, viewContext),
                             MenuActionSets::copyUserLinkAction(userId, viewContext)};
    actions << MenuActionSets::userAccountSettingsActions(userId, viewContext);
    actions << MenuActionSets::createShowPermissionsForIndividualInGlobalScope(userId, viewContext, parent);
    // Only the own user gets the sessions entry, and it comes last. coreActions() can be null, so
    // it is tested before the action is taken from it.
    if (userId == viewContext->model()->myUserId() && viewContext->coreActions())
        actions << viewContext->coreActions()->showMyUserSessionsAction();
    return actions;
}

} // namespace overall_menu_maker_impl
