#include "UiSchemeWidget.h"

#include "impl/SingleUiSchemeWidget.h"

UiSchemeWidget::UiSchemeWidget(QWidget *parent)
    : QWidget(parent)
{
}

UiSchemeWidget *UiSchemeWidget::createInstance(UiSchemeType type, ViewContext *viewContext, QWidget *parent)
{
    // Until the room widgets exist every scheme lays out the navigation pane beside the
    // place of the room widget.
    return new ui_scheme_widget_impl::SingleUiSchemeWidget(type, viewContext, parent);
}
