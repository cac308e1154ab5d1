#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

namespace overall_menu_maker_impl {

// A room's title ("Name #id") over its membership and room entries, with clearing and
// deletion in a section of their own.
class RoomContextMenu : public MMenu
{
    Q_OBJECT

public:
    static RoomContextMenu *popup(qint64 roomId, ViewContext *viewContext);

    RoomContextMenu(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    static QList<QList<QAction *>> determineActions(qint64 roomId, ViewContext *viewContext, QObject *parent);
    static QList<QAction *> determinePrivateRoomActions(qint64 roomId, ViewContext *viewContext, QObject *parent);
};

} // namespace overall_menu_maker_impl
