/*
 * Hides the concrete pane behind a factory, so callers depend on the abstract widget alone.
 */
#include "InRoomUserPane.h"

#include "impl/InRoomUserPaneImpl.h"

InRoomUserPane *InRoomUserPane::createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new in_room_user_pane_impl::InRoomUserPaneImpl(roomId, viewContext, parent);
}

InRoomUserPane::InRoomUserPane(QWidget *parent)
    : QWidget(parent)
{
}
