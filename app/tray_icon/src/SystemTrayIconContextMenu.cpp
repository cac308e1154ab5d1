/*
 * Builds the menu from the shared global actions, which addAction shows without owning, so they
 * outlive the menu.
 */
#include "SystemTrayIconContextMenu.h"

#include "GlobalActions.h"
#include "SystemTrayIcon.h"

SystemTrayIconContextMenu::SystemTrayIconContextMenu(SystemTrayIcon *trayIcon)
    : ContextMenuBase(nullptr)
{
    GlobalActions *actions = trayIcon->globalActions();
    addAction(actions->showHideMainWindowAction());
    addSeparator();
    addAction(actions->quitAction());
}
