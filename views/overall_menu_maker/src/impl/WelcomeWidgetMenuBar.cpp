/*
 * Fills a menu bar solely from GlobalActions, so it needs no ViewContext and can be built while no
 * user is logged in.
 */
#include "impl/WelcomeWidgetMenuBar.h"

#include "GlobalActions.h"
#include "impl/Msg.h"

#include <QMenu>

namespace overall_menu_maker_impl {

WelcomeWidgetMenuBar::WelcomeWidgetMenuBar(GlobalActions *globalActions, QWidget *parent)
    : QMenuBar(parent)
{
    // addMenu() makes each menu a child of the bar, but addAction() does not take ownership of an
    // existing action, so the shared ones do not end with the bar.
    QMenu *file = addMenu(Msg::file());
    file->addAction(globalActions->showApplicationProfilesAction());
    file->addSeparator();
    file->addAction(globalActions->quitAction());

    QMenu *view = addMenu(Msg::view());
    view->addAction(globalActions->toggleMainMenuVisibilityAction());
    view->addAction(globalActions->toggleStatusBarVisibilityAction());

    QMenu *tools = addMenu(Msg::tools());
    tools->addAction(globalActions->clearLocalStorageAction());

    QMenu *help = addMenu(Msg::help());
    help->addAction(globalActions->openUserManual());
    help->addSeparator();
    help->addAction(globalActions->showLogAction());
    help->addAction(globalActions->simulateClientCrashAction());
}

} // namespace overall_menu_maker_impl
