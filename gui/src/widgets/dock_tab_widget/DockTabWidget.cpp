/*
 * Moves pages between tabs and windows of their own. Undocking by drag, by call or for full screen
 * ends in onTabUndockRequested(), which takes the page out of the tabs and wraps it in a
 * DockablePanel. Docking back is done by closing that panel, whose close handler inserts the page
 * again. An order number set on first insertion lets the page find its place.
 */
#include "widgets/dock_tab_widget/DockTabWidget.h"

#include "widgets/dock_tab_widget/DockTabBar.h"
#include "widgets/dock_tab_widget/impl/DockTabWidgetParts.h"

using dock_tab_widget_impl::DockablePanel;
using dock_tab_widget_impl::Util;

DockTabWidget::DockTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    auto *bar = new DockTabBar;
    connect(bar, &DockTabBar::tabUndockRequested, this, &DockTabWidget::onTabUndockRequested);
    connect(bar, &DockTabBar::newTabInserted, this, &DockTabWidget::onTabInserted);
    setTabBar(bar);
}

DockTabBar *DockTabWidget::dockTabBar() const
{
    return qobject_cast<DockTabBar *>(tabBar());
}

void DockTabWidget::switchToNextTab()
{
    // The check for more than one tab also avoids a modulo by zero. With three tabs, index 2 wraps
    // to 0.
    if (count() > 1)
        setCurrentIndex((currentIndex() + 1) % count());
}

void DockTabWidget::undockTabAt(int index)
{
    onTabUndockRequested(index, mapToGlobal(QPoint(0, 0)), false);
}

void DockTabWidget::undockTab(QWidget *page)
{
    const int index = indexOf(page);
    if (index >= 0)
        undockTabAt(index);
}

void DockTabWidget::showFullScreen(QWidget *page)
{
    if (!page || !page->parentWidget())
        return;
    // A page that is already undocked goes full screen in its existing panel; one that is still a
    // tab is undocked first.
    if (DockablePanel::isDockablePanel(page->parentWidget())) {
        page->parentWidget()->showFullScreen();
        return;
    }
    const int index = indexOf(page);
    if (index >= 0)
        onTabUndockRequested(index, QPoint(0, 0), true);
}

bool DockTabWidget::isFullScreen(QWidget *page)
{
    QWidget *parent = page ? page->parentWidget() : nullptr;
    return parent && DockablePanel::isDockablePanel(parent) && parent->isFullScreen();
}

void DockTabWidget::dockUndocked(QWidget *page)
{
    QWidget *parent = page ? page->parentWidget() : nullptr;
    // Does nothing for a page that is still docked, as its parent is not a panel.
    if (parent && DockablePanel::isDockablePanel(parent))
        parent->close();
}

void DockTabWidget::onTabInserted(int index)
{
    QWidget *page = widget(index);
    // Only a page without a number gets one. A page coming back from a panel keeps its first
    // number, even if its index has changed.
    if (page && Util::orderNumber(page) < 0)
        Util::setOrderNumber(page, index);
}

void DockTabWidget::onTabUndockRequested(int index, const QPoint &position, bool fullScreen)
{
    QWidget *page = widget(index);
    if (!page)
        return;
    // Size and tab text are read before removeTab(), since afterwards the index no longer stands
    // for this page.
    const QRect rect(position, page->size());
    const QString text = tabText(index);
    // removeTab() does not delete the page, so the panel can take it over.
    removeTab(index);
    auto *panel = new DockablePanel(page, text, this);
    panel->move(position);
    panel->setGeometry(rect);
    if (fullScreen)
        panel->showFullScreen();
    else
        panel->show();
}
