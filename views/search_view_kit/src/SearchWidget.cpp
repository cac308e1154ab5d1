/*
 * Builds the concrete search box behind its public base class; the Qt parent passed in owns it.
 */
#include "SearchWidget.h"

#include "impl/SearchWidgetImpl.h"

SearchWidget::SearchWidget(QWidget *parent)
    : QWidget(parent)
{
}

SearchWidget::~SearchWidget() = default;

SearchWidget *SearchWidget::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new search_view_kit_impl::SearchWidgetImpl(viewContext, parent);
}
