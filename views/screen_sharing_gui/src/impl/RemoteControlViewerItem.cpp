/*
 * Keeps a menu row light until it scrolls into view: the box widget is built on viewport entry and
 * deleted when the row is hidden. Showing or hiding flips a flag and asks the viewport for a new
 * layout, in which a hidden row counts with zero height.
 */
#include "impl/RemoteControlViewerItem.h"

#include "impl/RemoteControlContextMenu.h"
#include "impl/RemoteControlViewerItemWidget.h"

#include "dpi/DpiInfo.h"

#include <QCoreApplication>
#include <QEvent>

namespace screen_sharing_gui_impl {

RemoteControlViewerItem::RemoteControlViewerItem(qint64 userId, RemoteControlContextMenu *menu)
    : PileWidgetItem(menu)
    , m_userId(userId)
{
}

void RemoteControlViewerItem::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (!visible && widget())
        delete widget();
    QWidget *viewport = pileWidget()->viewport();
    viewport->update();
    // Posted, not sent, so the layout runs later from the event loop and Qt can merge the requests
    // of many rows changed together.
    QCoreApplication::postEvent(viewport, new QEvent(QEvent::LayoutRequest));
}

int RemoteControlViewerItem::heightForWidth(int) const
{
    return m_visible ? DpiInfo(pileWidget()).dipToLogicalY(40) : 0;
}

void RemoteControlViewerItem::onViewportEnter()
{
    if (!m_visible || widget())
        return;
    auto *menu = static_cast<RemoteControlContextMenu *>(pileWidget());
    auto *itemWidget = new RemoteControlViewerItemWidget(menu->needs(), m_userId, menu->viewport());
    // Ticked before the signal is connected, so a grant that already exists isn't reported to the
    // menu as a new choice.
    if (menu->remoteViewersInControl().contains(m_userId))
        itemWidget->setChecked(true);
    QObject::connect(itemWidget, &RemoteControlViewerItemWidget::viewerSelectionChanged, menu,
                     &RemoteControlContextMenu::onViewerSelectionChanged);
    setWidget(itemWidget);
}

} // namespace screen_sharing_gui_impl
