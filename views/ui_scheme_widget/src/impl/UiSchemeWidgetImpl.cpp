/*
 * Connects two of the view context's questions to the virtual methods of the concrete scheme. The
 * answer goes back through the pointer the signal carries, so it is there when emitting returns.
 */
#include "impl/UiSchemeWidgetImpl.h"

#include "ViewContext.h"

namespace ui_scheme_widget_impl {

UiSchemeWidgetImpl::UiSchemeWidgetImpl(ViewContext *viewContext, QWidget *parent)
    : UiSchemeWidget(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext, &ViewContext::findRoomWidgetRequested, this,
            [this](qint64 roomId, QWidget **out) { *out = findRoomWidget(roomId); });
    connect(viewContext, &ViewContext::uiSchemeTypeRequested, this,
            [this](UiSchemeType *out) { *out = uiSchemeType(); });
}

} // namespace ui_scheme_widget_impl
