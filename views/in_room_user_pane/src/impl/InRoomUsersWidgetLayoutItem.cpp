/*
 * Keeps one user's rectangle and cover for as long as the item lives, while the tile widget is
 * created and destroyed on demand. The rectangle is stored whether or not a tile exists, so a tile
 * created later starts at the current place and an existing one moves at once.
 */
#include "impl/InRoomUsersWidgetLayoutItem.h"

#include "InRoomUserWidget.h"
#include "widgets/base/MouseClickWatcher.h"

namespace in_room_user_pane_impl {

InRoomUsersWidgetLayoutItem::InRoomUsersWidgetLayoutItem(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                         QWidget *parentWidget)
    : m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_parentWidget(parentWidget)
{
}

InRoomUsersWidgetLayoutItem::~InRoomUsersWidgetLayoutItem()
{
    // QLayoutItem does not delete the widget it reports, so the item removes its own tile.
    deleteWidget();
}

bool InRoomUsersWidgetLayoutItem::setCover(InRoomUserWidgetCover cover)
{
    if (cover == m_cover)
        return false;
    m_cover = cover;
    return true;
}

void InRoomUsersWidgetLayoutItem::createWidget()
{
    if (m_widget)
        return;
    m_widget = InRoomUserWidget::createImpl(m_userId, m_roomId, m_viewContext, m_parentWidget);
    m_widget->setCursor(Qt::PointingHandCursor);
    // The tile's click watcher sets the cursor on hover: it must set the same one.
    if (auto *clicks = m_widget->findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        clicks->setMouseOverTargetCursor(Qt::PointingHandCursor);
    m_widget->setGeometry(m_geometry);
    m_widget->show();
}

void InRoomUsersWidgetLayoutItem::deleteWidget()
{
    // The QPointer turns null once the tile is gone, so a repeated call deletes null, which does
    // nothing, and createWidget() can build a new tile.
    delete m_widget.data();
}

void InRoomUsersWidgetLayoutItem::setGeometry(const QRect &rect)
{
    m_geometry = rect;
    if (m_widget)
        m_widget->setGeometry(rect);
}

QWidget *InRoomUsersWidgetLayoutItem::widget() const
{
    return m_widget.data();
}

} // namespace in_room_user_pane_impl
