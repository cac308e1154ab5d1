#include "impl/RoomListWidget.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/RoomPileItems.h"
#include "impl/ViewModel.h"

namespace select_rooms_widget_impl {

RoomListWidget::RoomListWidget(ViewModel *viewModel, QWidget *parent)
    : PileWidget(parent)
    , m_viewModel(viewModel)
{
    connect(viewModel, &ViewModel::roomIdsToSelectChanged, this, &RoomListWidget::refresh);
    connect(viewModel, &ViewModel::searchPhraseChanged, this, &RoomListWidget::refresh);
    refresh();
}

void RoomListWidget::refresh()
{
    const RoomEngine *rooms = m_viewModel->viewContext()->model()->engine()->roomEngine();
    QList<PileWidgetItem *> items;
    for (const qint64 roomId : m_viewModel->roomIdsToSelect()) {
        const Room room = rooms->findRoomByRoomId(roomId);
        if (!room.isNull() && m_viewModel->matches(room.roomName()))
            items.append(new RoomListWidgetItem(this, m_viewModel, roomId));
    }
    if (items.isEmpty())
        items.append(new NoRoomsFoundItem(this));
    clear();
    appendItems(items);
    updateGeometry();
}

QSize RoomListWidget::sizeHint() const
{
    const DpiInfo dpiInfo(this);
    if (itemCount() == 0)
        return dpiInfo.dipToLogicalSize(64, 32);
    const QMargins viewportMargins = this->viewportMargins();
    const QMargins own = contentsMargins();
    const int width = dpiInfo.dipToLogicalX(240) + viewportMargins.left() + viewportMargins.right() + own.left() +
                      own.right();
    const int height = dpiInfo.dipToLogicalY(40) * itemCount() + viewportMargins.top() + viewportMargins.bottom() +
                       own.top() + own.bottom();
    return QSize(width, height);
}

} // namespace select_rooms_widget_impl
