/*
 * Gives callers a side bar through the abstract type, so that only this source depends on the
 * implementation class.
 */
#include "RoomSideBar.h"

#include "impl/RoomSideBarImpl.h"

RoomSideBar *RoomSideBar::createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new room_sidebar_impl::RoomSideBarImpl(roomId, viewContext, parent);
}

RoomSideBar::RoomSideBar(QWidget *parent)
    : QWidget(parent)
{
}
