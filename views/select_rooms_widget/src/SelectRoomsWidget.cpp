/*
 * Provides the constructor and the factory, which returns the implementation as the abstract
 * picker, owned by `parent`.
 */
#include "SelectRoomsWidget.h"

#include "impl/SelectRoomsWidgetImpl.h"

SelectRoomsWidget::SelectRoomsWidget(QWidget *parent)
    : QWidget(parent)
{
}

SelectRoomsWidget *SelectRoomsWidget::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new select_rooms_widget_impl::SelectRoomsWidgetImpl(viewContext, parent);
}
