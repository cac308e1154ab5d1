#pragma once

#include "impl/AbstractMenuPane.h"

class MMenu;
class ViewContext;

namespace overall_menu_maker_impl {

class MenuPaneToolBar;

// A user's tile in a room over a grid of the user-in-room entries and More; closes when
// the user leaves the room.
class UserInRoomMenuPane : public AbstractMenuPane
{
    Q_OBJECT

public:
    static MMenu *popup(qint64 userId, qint64 roomId, ViewContext *viewContext);

    UserInRoomMenuPane(qint64 userId, qint64 roomId, ViewContext *viewContext);

    MenuPaneToolBar *toolBar() const { return m_toolBar; }

private:
    MenuPaneToolBar *createToolBar(qint64 userId, qint64 roomId, ViewContext *viewContext);

    MenuPaneToolBar *m_toolBar;
};

} // namespace overall_menu_maker_impl
