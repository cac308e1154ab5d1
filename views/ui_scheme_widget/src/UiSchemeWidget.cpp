/*
 * Maps a scheme type to the widget class that lays it out, hands that class the view context and
 * parent, and returns it as the base type.
 */
#include "UiSchemeWidget.h"

#include "impl/CarouselUiSchemeWidget.h"
#include "impl/SingleUiSchemeWidget.h"
#include "impl/SplitUiSchemeWidget.h"

#include <QDebug>

UiSchemeWidget::UiSchemeWidget(QWidget *parent)
    : QWidget(parent)
{
}

UiSchemeWidget *UiSchemeWidget::createInstance(UiSchemeType type, ViewContext *viewContext, QWidget *parent)
{
    switch (type.value()) {
    case UiSchemeType::Single:
        return new ui_scheme_widget_impl::SingleUiSchemeWidget(viewContext, parent);
    case UiSchemeType::Split:
        return new ui_scheme_widget_impl::SplitUiSchemeWidget(viewContext, parent);
    case UiSchemeType::Carousel:
        return new ui_scheme_widget_impl::CarouselUiSchemeWidget(viewContext, parent);
    }
    // qFatal ends the process, so the null return only completes the function's paths.
    qFatal("Unhandled ViewMode");
    return nullptr;
}
