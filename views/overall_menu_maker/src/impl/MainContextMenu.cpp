/*
 * Builds the profile's main popup menu from the actions available at that moment. The static popup
 * picks a parent, constructs the menu and shows it. The constructor adds the creation and profile
 * entries, then an administration submenu if my user is an administrator, then help and language.
 * The app context and the core actions may be missing, in which case their entries are left out;
 * the model is required.
 */
#include "impl/MainContextMenu.h"

#include "AppContext.h"
#include "CoreActions.h"
#include "GlobalActions.h"
#include "MenuActionSets.h"
#include "Model.h"
#include "User.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/AdministrationMenuActionHandler.h"
#include "impl/Msg.h"
#include "widgets/button/MAction.h"

#include <QMainWindow>

namespace overall_menu_maker_impl {

MainContextMenu *MainContextMenu::popup(ViewContext *viewContext)
{
    // The main window is the preferred parent; without an app context or a main window, the view
    // context's popup parent is used.
    QWidget *parent = viewContext->appContext() ? viewContext->appContext()->mainWindow() : nullptr;
    auto *menu = new MainContextMenu(viewContext, parent ? parent : viewContext->parentForPopupBox());
    // The qualified name is needed because the static popup of this class hides the inherited one.
    menu->PopupBox::popup();
    return menu;
}

MainContextMenu::MainContextMenu(ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
{
    const GlobalActions *global = viewContext->appContext() ? viewContext->appContext()->globalActions() : nullptr;
    const CoreActions *core = viewContext->coreActions();
    const qint64 myUserId = viewContext->model()->myUserId();
    // Skips null, so entries whose action source is missing can be passed in without a check at
    // each call.
    auto add = [this](QAction *action) {
        if (action)
            addAction(action);
    };

    add(MenuActionSets::createPrivateChatAction(viewContext));
    add(MenuActionSets::createPublicRoomAction(viewContext));
    add(MenuActionSets::openUserProfileAction(myUserId, viewContext));
    add(global ? global->showApplicationProfilesAction() : nullptr);
    add(core ? core->showMyUserSessionsAction() : nullptr);
    add(core ? core->optionsAction() : nullptr);

    // Decided once, at construction. For other users the submenu is never made and
    // administrationMenu() returns null.
    if (viewContext->model()->myUser().isAdmin()) {
        m_administrationMenu = new MMenu(this);
        // Must come before the title is added: the handler sets the menu action's text, which the
        // next line reads. It also goes on hiding or showing the entry while the menu exists.
        new AdministrationMenuActionHandler(viewContext, m_administrationMenu->menuAction());
        m_administrationMenu->addTitle(m_administrationMenu->menuAction()->text());
        m_administrationMenu->menuAction()->setSvgIcon(Glyphs::admin());
        const QList<QAction *> rows = {
            MenuActionSets::manageUsersAction(viewContext),
            MenuActionSets::createShowPermissionsForCommonToAllInGlobalScope(viewContext, m_administrationMenu),
            MenuActionSets::showServerHealthAction(viewContext),
            MenuActionSets::showServerCrashReportsAction(viewContext),
            MenuActionSets::clearCacheInRamOnServerAction(viewContext),
            MenuActionSets::simulateServerCrashAction(viewContext),
            MenuActionSets::resetServerIdAction(viewContext),
            MenuActionSets::directoryServerOptionsAction(viewContext),
            MenuActionSets::pushNotificationOptionsAction(viewContext),
            MenuActionSets::smtpServerOptionsAction(viewContext),
            MenuActionSets::userSelfRegistrationOptionsAction(viewContext),
            MenuActionSets::webClientOptionsAction(viewContext),
        };
        for (QAction *row : rows)
            m_administrationMenu->addAction(row);
        addMenu(m_administrationMenu);
    }

    m_helpMenu = new MMenu(Msg::help(), this);
    m_helpMenu->addTitle(Msg::help());
    m_helpMenu->menuAction()->setSvgIcon(Glyphs::questionCircle());
    // The help submenu is added in either case; with neither global nor core actions it holds just
    // its title.
    if (global) {
        m_helpMenu->addAction(global->openUserManual());
        m_helpMenu->addAction(global->showLogAction());
        m_helpMenu->addAction(global->simulateClientCrashAction());
    }
    if (core)
        m_helpMenu->addAction(core->showAboutDialogAction());
    addMenu(m_helpMenu);

    add(global ? global->setDisplayLanguageAction() : nullptr);
}

} // namespace overall_menu_maker_impl
