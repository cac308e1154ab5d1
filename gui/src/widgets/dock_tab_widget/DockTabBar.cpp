/*
 * Turns a mouse drag on a tab into a request to undock it. A press takes a picture of the tab,
 * moves carry that picture along with the cursor, and a release checks where it ended up. The bar
 * only emits tabUndockRequested and leaves moving the page to its listener.
 */
#include "widgets/dock_tab_widget/DockTabBar.h"

#include "widgets/dock_tab_widget/impl/DockTabWidgetParts.h"

#include <QMouseEvent>

using dock_tab_widget_impl::DraggingTabWidget;

DraggingTabWidget *DockTabBar::draggingTabWidget() const
{
    return m_dragging;
}

DockTabBar::DockTabBar(QWidget *parent)
    : QTabBar(parent)
{
}

void DockTabBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    const int index = tabAt(event->position().toPoint());
    if (index < 0)
        return;
    const QRect rect = tabRect(index);
    if (rect.isNull())
        return;
    const QPixmap pixmap = grab(rect);
    // A picture left from an earlier press is dropped before a new one is made.
    if (m_dragging) {
        m_dragging->deleteLater();
        m_dragging = nullptr;
    }
    // Created hidden; the first mouse move shows it, so a plain click displays nothing.
    m_dragging = new DraggingTabWidget(index, mapToGlobal(rect.topLeft()), pixmap);
}

void DockTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    if (m_dragging)
        m_dragging->onMouseMoved();
}

void DockTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    if (!m_dragging)
        return;
    const int index = m_dragging->tabIndex();
    const QRect imageRect = m_dragging->geometry();
    m_dragging->deleteLater();
    m_dragging = nullptr;
    if (rect().isEmpty())
        return;
    const QRect barRect(mapToGlobal(QPoint(0, 0)), size());
    // Any overlap with the bar keeps the tab docked. Otherwise the picture's top-left corner
    // becomes the requested window position.
    if (!imageRect.intersects(barRect))
        emit tabUndockRequested(index, imageRect.topLeft(), false);
}

void DockTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    emit newTabInserted(index);
}
