/*
 * Picks the undock button's text colour at each call, using the base style's colour unless the
 * button's page is the current one.
 */
#include "impl/RoomTabUndockButtonStyle.h"

#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/dock_tab_widget/DockTabWidget.h"

namespace room_widget_impl {

RoomTabUndockButtonStyle::RoomTabUndockButtonStyle(DockTabWidget *tabWidget, QWidget *page, QObject *parent)
    : MButtonStyleLightSmall(parent)
    , m_tabWidget(tabWidget)
    , m_page(page)
{
    // Switching tabs changes the result of textColor, so the style has to announce it.
    connect(tabWidget, &QTabWidget::currentChanged, this, &MButtonStyleBase::changed);
}

QColor RoomTabUndockButtonStyle::textColor(const MButton *button) const
{
    // Both pointers turn null when their widgets are deleted, which counts as not current.
    if (!m_tabWidget || !m_page || m_tabWidget->currentWidget() != m_page)
        return MButtonStyleLightSmall::textColor(button);
    const MPalette *palette = MPalette::instance(button);
    const QColor color = palette->qpalette().color(QPalette::Current, QPalette::HighlightedText);
    if (!button->testAttribute(Qt::WA_UnderMouse))
        return color;
    return palette->highlightClickable(color, true, true, button->isDown());
}

} // namespace room_widget_impl
