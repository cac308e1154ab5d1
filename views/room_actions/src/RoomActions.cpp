/*
 * Forwards the two static entry points to RoomActionsImpl, so that callers depend on the abstract
 * class and not on its implementation.
 */
#include "RoomActions.h"

#include "impl/RoomActionsImpl.h"

RoomActions::RoomActions(QObject *parent) : QObject(parent)
{
}

RoomActions *RoomActions::instance(qint64 roomId, ViewContext *viewContext)
{
    return room_actions_impl::RoomActionsImpl::instance(roomId, viewContext);
}

QAction *RoomActions::createPublicRoomAction(ViewContext *viewContext)
{
    return room_actions_impl::RoomActionsImpl::createPublicRoomAction(viewContext);
}
