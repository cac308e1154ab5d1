/*
 * Hands each menu request to the class that builds that menu. The popup methods pass on the ids
 * they get with the one view context stored at construction, and neither check the ids nor keep
 * the menu that results. The two menu bar factories use no stored state, so they can be called
 * without a maker object.
 */
#include "OverallMenuMaker.h"

#include "impl/MainContextMenu.h"
#include "impl/MainWidgetMenuBar.h"
#include "impl/RoomContextMenu.h"
#include "impl/RoomMenuPane.h"
#include "impl/UserContextMenu.h"
#include "impl/UserInRoomContextMenu.h"
#include "impl/UserInRoomMenuPane.h"
#include "impl/UserMenuPane.h"
#include "impl/WelcomeWidgetMenuBar.h"

using namespace overall_menu_maker_impl;

// The view context is kept as a plain pointer and must outlive this object, since every popup
// method uses it.
OverallMenuMaker::OverallMenuMaker(ViewContext *viewContext, QObject *parent)
    : MenuMaker(parent)
    , m_viewContext(viewContext)
{
}

void OverallMenuMaker::popupMainContextMenu()
{
    MainContextMenu::popup(m_viewContext);
}

void OverallMenuMaker::popupUserContextMenu(qint64 userId)
{
    UserContextMenu::popup(userId, m_viewContext);
}

void OverallMenuMaker::popupUserMenuPane(qint64 userId)
{
    UserMenuPane::popup(userId, m_viewContext);
}

void OverallMenuMaker::popupRoomContextMenu(qint64 roomId)
{
    RoomContextMenu::popup(roomId, m_viewContext);
}

void OverallMenuMaker::popupRoomMenuPane(qint64 roomId)
{
    RoomMenuPane::popup(roomId, m_viewContext);
}

void OverallMenuMaker::popupUserInRoomContextMenu(qint64 userId, qint64 roomId)
{
    UserInRoomContextMenu::popup(userId, roomId, m_viewContext);
}

void OverallMenuMaker::popupUserInRoomMenuPane(qint64 userId, qint64 roomId)
{
    UserInRoomMenuPane::popup(userId, roomId, m_viewContext);
}

QMenuBar *OverallMenuMaker::createMainWidgetMenuBar(ViewContext *viewContext, QWidget *parent)
{
    return new MainWidgetMenuBar(viewContext, parent);
}

// Global actions are all this bar is given, so it can be made where no view context exists.
QMenuBar *OverallMenuMaker::createWelcomeWidgetMenuBar(GlobalActions *globalActions, QWidget *parent)
{
    return new WelcomeWidgetMenuBar(globalActions, parent);
}
