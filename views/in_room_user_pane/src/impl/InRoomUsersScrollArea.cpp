/*
 * Hosts the member grid and reports the visible rectangle to it whenever a scroll bar moves or the
 * area is resized.
 */
#include "impl/InRoomUsersScrollArea.h"

#include "impl/InRoomUsersWidget.h"

#include "widgets/common/MScrollArea.h"
#include "widgets/common/MScrollBar.h"

#include <QScrollBar>

namespace in_room_user_pane_impl {

InRoomUsersScrollArea::InRoomUsersScrollArea(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QScrollArea(parent)
    , m_inRoomUsersWidget(new InRoomUsersWidget(roomId, viewContext, this))
{
    setWidget(m_inRoomUsersWidget);
    setFrameShape(QFrame::NoFrame);
    // The bars are replaced before their signals are connected, because Qt deletes the old bar
    // together with its connections.
    setVerticalScrollBar(new MScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, this));
    // The content sets its own size from the grid, so the scroll area must not stretch it.
    setWidgetResizable(false);
    MScrollArea::tuneForMobile(this);
    onViewportChanged();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &InRoomUsersScrollArea::onViewportChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &InRoomUsersScrollArea::onViewportChanged);
}

void InRoomUsersScrollArea::setFilter(const InRoomUserPaneFilter &filter)
{
    m_inRoomUsersWidget->setFilter(filter);
}

void InRoomUsersScrollArea::onViewportChanged()
{
    // The scroll values are the content's offset, so the rectangle is in content coordinates.
    m_inRoomUsersWidget->setViewportRect(
        QRect(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size()));
}

void InRoomUsersScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    onViewportChanged();
}

} // namespace in_room_user_pane_impl
