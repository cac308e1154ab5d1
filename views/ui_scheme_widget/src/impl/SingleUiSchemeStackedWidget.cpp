#include "impl/SingleUiSchemeStackedWidget.h"

namespace ui_scheme_widget_impl {

SingleUiSchemeStackedWidget::SingleUiSchemeStackedWidget(ViewContext *viewContext, QWidget *parent)
    : QStackedWidget(parent)
    , m_viewContext(viewContext)
{
}

QWidget *SingleUiSchemeStackedWidget::findRoomWidgetByRoomId(qint64 roomId) const
{
    // No room has a page before the room widget exists.
    Q_UNUSED(roomId);
    return nullptr;
}

} // namespace ui_scheme_widget_impl
