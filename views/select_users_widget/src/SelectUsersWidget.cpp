/*
 * Builds the concrete picker behind the abstract type; a non-null parent owns it, as usual for Qt
 * widgets.
 */
#include "SelectUsersWidget.h"

#include "impl/SelectUsersWidgetImpl.h"

SelectUsersWidget::SelectUsersWidget(QWidget *parent)
    : QWidget(parent)
{
}

SelectUsersWidget *SelectUsersWidget::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new select_users_widget_impl::SelectUsersWidgetImpl(viewContext, parent);
}
