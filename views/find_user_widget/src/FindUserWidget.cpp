/*
 * Creates the panel behind its abstract interface, so callers need no header from impl.
 */
#include "FindUserWidget.h"

#include "impl/FindUserWidgetImpl.h"

FindUserWidget *FindUserWidget::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new find_user_widget_impl::FindUserWidgetImpl(viewContext, parent);
}

FindUserWidget::FindUserWidget(QWidget *parent) : QWidget(parent)
{
}
