/*
 * Fills the menu bar's administration menu once, in its constructor, with entries from
 * MenuActionSets. The text and visibility of the menu's own entry are left to an
 * AdministrationMenuActionHandler, so the rows are added without asking for the user's rights
 * here.
 */
#include "impl/AdministrationMenu.h"

#include "MenuActionSets.h"
#include "impl/AdministrationMenuActionHandler.h"

namespace overall_menu_maker_impl {

AdministrationMenu::AdministrationMenu(ViewContext *viewContext, QWidget *parent)
    : QMenu(parent)
    , m_viewContext(viewContext)
{
    // No pointer is kept because the handler makes itself a child of the menu action and goes with
    // it.
    new AdministrationMenuActionHandler(viewContext, menuAction());
    addAction(MenuActionSets::createUserAction(viewContext));
    addAction(MenuActionSets::manageUsersAction(viewContext));
    // Made for this menu and therefore parented to it, unlike the shared actions around it.
    addAction(MenuActionSets::createShowPermissionsForCommonToAllInGlobalScope(viewContext, this));
    addSeparator();
    addAction(MenuActionSets::showServerHealthAction(viewContext));
    addAction(MenuActionSets::showServerCrashReportsAction(viewContext));
    addAction(MenuActionSets::clearCacheInRamOnServerAction(viewContext));
    addAction(MenuActionSets::simulateServerCrashAction(viewContext));
    addAction(MenuActionSets::resetServerIdAction(viewContext));
    addSeparator();
    addAction(MenuActionSets::directoryServerOptionsAction(viewContext));
    addAction(MenuActionSets::pushNotificationOptionsAction(viewContext));
    addAction(MenuActionSets::smtpServerOptionsAction(viewContext));
    addAction(MenuActionSets::userSelfRegistrationOptionsAction(viewContext));
    addAction(MenuActionSets::webClientOptionsAction(viewContext));
}

} // namespace overall_menu_maker_impl
