/*
 * Assembles the main widget's menu bar in one pass through the constructor. Most entries are
 * existing actions from the global and core sets, and the rest come from MenuActionSets for my
 * user. The order of the addMenu calls is the order on the bar, and the local fill helper lays out
 * runs of entries with their separators.
 */
#include "impl/MainWidgetMenuBar.h"

#include "AppContext.h"
#include "CoreActions.h"
#include "GlobalActions.h"
#include "MenuActionSets.h"
#include "Model.h"
#include "User.h"
#include "ViewContext.h"
#include "impl/AdministrationMenu.h"
#include "impl/Msg.h"

#include <QActionGroup>
#include <QMenu>

namespace overall_menu_maker_impl {

namespace {

// Adds the entries in order; a null entry is a separator.
void fill(QMenu *menu, const QList<QAction *> &entries)
{
    // A getter that returned null would show up as a separator, not as a missing entry.
    for (QAction *entry : entries) {
        if (entry)
            menu->addAction(entry);
        else
            menu->addSeparator();
    }
}

} // namespace

MainWidgetMenuBar::MainWidgetMenuBar(ViewContext *viewContext, QWidget *parent)
    : QMenuBar(parent)
{
    // The app context is required here, whereas MainContextMenu can do without it.
    const GlobalActions *global = viewContext->appContext()->globalActions();
    const CoreActions *core = viewContext->coreActions();
    Model *model = viewContext->model();
    // Read once: the profile and account entries below are built for the user known at
    // construction.
    const qint64 myUserId = model->myUserId();

    QMenu *file = addMenu(Msg::file());
    file->addAction(MenuActionSets::createPrivateChatAction(viewContext));
    file->addAction(MenuActionSets::createPublicRoomAction(viewContext));
    file->addSeparator();
    // With no user loaded there is no profile to open, so the entry is left out.
    if (!model->myUser().isNull())
        file->addAction(MenuActionSets::openUserProfileAction(myUserId, viewContext));
    fill(file, {global->showApplicationProfilesAction(), nullptr, core->showMyUserSessionsAction(), nullptr,
                core->userLoginLogoutAction(), global->quitAction()});

    QMenu *view = addMenu(Msg::view());
    // The closing null sets off the view mode actions, which come as a ready list from their group
    // and so are added between two fill calls.
    fill(view, {core->toggleDarkModeAction(), nullptr, global->toggleMainMenuVisibilityAction(),
                global->toggleStatusBarVisibilityAction(), nullptr});
    view->addActions(global->switchViewModeActionGroup()->actions());
    fill(view, {nullptr, global->setDisplayLanguageAction()});

    QMenu *tools = addMenu(Msg::tools());
    fill(tools, {core->showMeetingsAction(), core->showTaskBoardAction(), nullptr, core->synchronizeAction(),
                 global->clearLocalStorageAction(), global->clearCacheInRamAction(), nullptr});
    // Stands between the separators of the two fill calls; if the list is empty they meet, and
    // QMenu collapses adjacent separators by default.
    tools->addActions(MenuActionSets::userAccountSettingsActions(myUserId, viewContext));
    fill(tools, {nullptr, core->optionsAction()});

    // Added for every user; the handler inside the menu decides whether its entry is visible.
    addMenu(new AdministrationMenu(viewContext, this));

    QMenu *help = addMenu(Msg::help());
    fill(help, {global->openUserManual(), nullptr, global->showLogAction(), global->simulateClientCrashAction(),
                core->showTestSuitePanelAction(), nullptr, global->checkForUpdatesAction(),
                global->openSendFeedbackURL(), core->showAboutDialogAction()});
}

} // namespace overall_menu_maker_impl
