#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

namespace overall_menu_maker_impl {

// A user inside a room: "Name (user) #id" over the user's and the membership's entries.
class UserInRoomContextMenu : public MMenu
{
    Q_OBJECT

public:
    static UserInRoomContextMenu *popup(qint64 userId, qint64 roomId, ViewContext *viewContext);

    UserInRoomContextMenu(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    static QList<QAction *> determineActions(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);
};

} // namespace overall_menu_maker_impl
