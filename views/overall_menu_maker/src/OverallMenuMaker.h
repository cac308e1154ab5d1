#pragma once

#include "MenuMaker.h"

class GlobalActions;
class QMenuBar;
class QWidget;
class ViewContext;

// The profile's menus: the main context menu, the context menus and menu panes of rooms,
// users and users in rooms, each built anew from the current data; and the menu bars.
class OverallMenuMaker : public MenuMaker
{
public:
    OverallMenuMaker(ViewContext *viewContext, QObject *parent);

    void popupMainContextMenu() override;
    void popupUserContextMenu(qint64 userId) override;
    void popupUserMenuPane(qint64 userId) override;
    void popupRoomContextMenu(qint64 roomId) override;
    void popupRoomMenuPane(qint64 roomId) override;
    void popupUserInRoomContextMenu(qint64 userId, qint64 roomId) override;
    void popupUserInRoomMenuPane(qint64 userId, qint64 roomId) override;

    static QMenuBar *createMainWidgetMenuBar(ViewContext *viewContext, QWidget *parent);
    static QMenuBar *createWelcomeWidgetMenuBar(GlobalActions *globalActions, QWidget *parent);

private:
    ViewContext *m_viewContext;
};
