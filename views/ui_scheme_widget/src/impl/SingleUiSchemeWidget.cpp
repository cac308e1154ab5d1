/*
 * Fills the widget with a splitter that holds both panes, and passes questions about panes and
 * rooms on to it. Room lookups end in the stack, so a room that has had no page yet gives null.
 */
#include "impl/SingleUiSchemeWidget.h"

#include "impl/SingleUiSchemeSplitter.h"
#include "impl/SingleUiSchemeStackedWidget.h"

#include "RoomWidget.h"

#include <QHBoxLayout>

namespace ui_scheme_widget_impl {

SingleUiSchemeWidget::SingleUiSchemeWidget(ViewContext *viewContext, QWidget *parent)
    : UiSchemeWidgetImpl(viewContext, parent)
    , m_splitter(new SingleUiSchemeSplitter(viewContext, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splitter);
    // One link of a chain: the splitter passes focus on to its stack.
    setFocusProxy(m_splitter);
}

QWidget *SingleUiSchemeWidget::navigationPane() const
{
    return m_splitter->firstWidget();
}

SingleUiSchemeStackedWidget *SingleUiSchemeWidget::stackedWidget() const
{
    return m_splitter->stackedWidget();
}

QWidget *SingleUiSchemeWidget::findRoomWidget(qint64 roomId) const
{
    return m_splitter->stackedWidget()->findRoomWidgetByRoomId(roomId);
}

} // namespace ui_scheme_widget_impl
