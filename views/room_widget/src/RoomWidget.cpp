/*
 * Builds the concrete room widget behind the abstract interface, so callers need only
 * RoomWidget.h.
 */
#include "RoomWidget.h"

#include "impl/RoomWidgetImpl.h"

RoomWidget *RoomWidget::createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new room_widget_impl::RoomWidgetImpl(roomId, viewContext, parent);
}

RoomWidget::RoomWidget(QWidget *parent)
    : SplitterWidget(parent)
{
}
