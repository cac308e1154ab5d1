/*
 * Creates the concrete tab widget behind the abstract class, so callers need only the public
 * header.
 */
#include "CentralTabWidget.h"

#include "impl/CentralTabWidgetImpl.h"

CentralTabWidget::CentralTabWidget(QWidget *parent)
    : TabWidgetBase(parent)
{
}

CentralTabWidget *CentralTabWidget::createImpl(AppContext *appContext, QWidget *parent)
{
    return new central_tab_widget_impl::CentralTabWidgetImpl(appContext, parent);
}
