/*
 * Turns the ViewModel's flat list of offered rooms into pile items: a heading per room type
 * followed by rows of check boxes. The item list is rebuilt as a whole by refresh() when the
 * offered rooms or the search phrase change, or when a resize changes the column count. Selection
 * changes don't come through here; the rows follow those themselves.
 */
#include "impl/SelectRoomsTableWidget.h"

#include "Engine.h"
#include "Model.h"
#include "PickerLayout.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/RoomPileItems.h"
#include "impl/ViewModel.h"
#include "widgets/pile/PileWidget.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace select_rooms_widget_impl {

SelectRoomsTableWidget::SelectRoomsTableWidget(ViewModel *viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_pile(new PileWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pile);
    connect(viewModel, &ViewModel::roomIdsToSelectChanged, this, &SelectRoomsTableWidget::refresh);
    connect(viewModel, &ViewModel::searchPhraseChanged, this, &SelectRoomsTableWidget::refresh);
}

int SelectRoomsTableWidget::numberOfColumnsForWidth(int width) const
{
    return PickerLayout::columnCountForWidth(this, width);
}

void SelectRoomsTableWidget::refresh()
{
    // Stored for resizeEvent(), which compares against it.
    m_columnCount = numberOfColumnsForWidth(width());
    m_pile->clear();
    const RoomEngine *rooms = m_viewModel->viewContext()->model()->engine()->roomEngine();
    const Model *model = m_viewModel->viewContext()->model();
    QList<PileWidgetItem *> items;
    for (const RoomType type : RoomType::all()) {
        QList<qint64> matching;
        // Walking the offered ids in order keeps the ViewModel's sorting within each type.
        for (const qint64 roomId : m_viewModel->roomIdsToSelect()) {
            const Room room = rooms->findRoomByRoomId(roomId);
            if (!room.isNull() && room.roomType() == type && m_viewModel->matches(model->roomDisplayName(roomId)))
                matching.append(roomId);
        }
        if (matching.isEmpty())
            continue;
        items.append(new RoomTypeLabelItem(m_pile, type));
        // mid() shortens the last row: 12 rooms at 5 columns give rows of 5, 5 and 2. The step
        // must be at least 1 for the loop to end.
        for (qsizetype i = 0; i < matching.size(); i += m_columnCount)
            items.append(new RoomsRowItem(m_pile, m_viewModel, m_columnCount, matching.mid(i, m_columnCount)));
    }
    if (items.isEmpty())
        items.append(new NoRoomsFoundItem(m_pile));
    m_pile->appendItems(items);
}

QSize SelectRoomsTableWidget::sizeHint() const
{
    // At least five columns are asked for, so at 160 pixels a column a narrow table still hints
    // 800 by 356 (800 / 2.25 = 355.6).
    const int width =
        DpiInfo(this).dipToLogicalX(PickerLayout::ColumnWidthInDip) * std::max(5, numberOfColumnsForWidth(this->width()));
    return QSize(width, int(std::lround(width / 2.25)));
}

QSize SelectRoomsTableWidget::minimumSizeHint() const
{
    return QSize(DpiInfo(this).dipToLogicalX(320), sizeHint().height());
}

void SelectRoomsTableWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The count starts at 0 and a width gives at least 1, so the first resize event fills a table
    // not yet built; later ones rebuild it only when the number of columns changes.
    if (numberOfColumnsForWidth(event->size().width()) != m_columnCount)
        refresh();
}

} // namespace select_rooms_widget_impl
