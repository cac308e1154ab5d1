/*
 * Creates the concrete tool bar behind the abstract class, so callers need only the public header.
 */
#include "RoomToolBar.h"

#include "impl/RoomToolBarImpl.h"

RoomToolBar *RoomToolBar::createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new room_tool_bar_impl::RoomToolBarImpl(roomId, viewContext, parent);
}

RoomToolBar::RoomToolBar(QWidget *parent)
    : QWidget(parent)
{
}
