/*
 * Puts an undock button on each tab that DockTabBar reports as inserted; a click hands the tab's
 * page to undockTab.
 */
#include "impl/RoomTabWidget.h"

#include "impl/RoomTabUndockButtonStyle.h"

#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/dock_tab_widget/DockTabBar.h"

#include <QPointer>

namespace room_widget_impl {

RoomTabWidget::RoomTabWidget(QWidget *parent)
    : DockTabWidget(parent)
{
    connect(dockTabBar(), &DockTabBar::newTabInserted, this, &RoomTabWidget::onNewTabInserted);
}

void RoomTabWidget::onNewTabInserted(int index)
{
    QWidget *page = widget(index);
    if (!page)
        return;
    auto *button = new MButton(Glyphs::windowUndock(), tabBar());
    button->setStyle(new RoomTabUndockButtonStyle(this, page, button));
    button->setFixedSize(button->sizeHint());
    tabBar()->setTabButton(index, QTabBar::RightSide, button);
    // Holds the page, not the index, since tabs can be moved; guarded because the page may be gone
    // by then.
    connect(button, &MButton::clicked, this, [this, guarded = QPointer<QWidget>(page)] {
        if (guarded)
            undockTab(guarded);
    });
}

} // namespace room_widget_impl
