/*
 * Wraps the scroll area in a widget and forwards the filter to it.
 */
#include "impl/InRoomUserPaneImpl.h"

#include "impl/InRoomUsersScrollArea.h"

#include <QVBoxLayout>

namespace in_room_user_pane_impl {

InRoomUserPaneImpl::InRoomUserPaneImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : InRoomUserPane(parent)
    , m_scrollArea(new InRoomUsersScrollArea(roomId, viewContext, this))
{
    auto *layout = new QVBoxLayout(this);
    // Without this the style's default margins would leave a border around the scroll area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);
}

void InRoomUserPaneImpl::setFilter(const InRoomUserPaneFilter &filter)
{
    m_scrollArea->setFilter(filter);
}

} // namespace in_room_user_pane_impl
