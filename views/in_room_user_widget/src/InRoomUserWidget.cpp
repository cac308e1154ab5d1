/*
 * Hides the concrete tile behind the abstract base: callers get the implementation through
 * createImpl, while the protected constructor only forwards its arguments to the picture widget.
 */
#include "InRoomUserWidget.h"

#include "impl/InRoomUserWidgetImpl.h"

InRoomUserWidget *InRoomUserWidget::createImpl(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                               QWidget *parent)
{
    return new in_room_user_widget_impl::InRoomUserWidgetImpl(userId, roomId, viewContext, parent);
}

InRoomUserWidget::InRoomUserWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : UserPictureWidget(userId, roomId, viewContext, parent)
{
}
