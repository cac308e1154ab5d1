/*
 * Builds a picker row from a room's picture and name and ties it to the shared ViewModel. The row
 * stores no selection of its own: isEntrySelected() asks the ViewModel on demand, toggleEntry()
 * writes the opposite state back, and the ViewModel's selection signal triggers the repaint.
 */
#include "impl/RoomWidget.h"

#include "Model.h"
#include "PublicRoomPictureWidget.h"
#include "ViewContext.h"
#include "impl/ViewModel.h"
#include "widgets/label/MLabel.h"

namespace select_rooms_widget_impl {

RoomWidget::RoomWidget(ViewModel *viewModel, qint64 roomId, QWidget *parent)
    : PickerListRow(parent)
    , m_viewModel(viewModel)
    , m_roomId(roomId)
{
    auto *picture = new PublicRoomPictureWidget(roomId, viewModel->viewContext(), this);
    picture->setPaddingInDip(0);
    auto *name = new MLabel(viewModel->viewContext()->model()->roomDisplayName(roomId), this);
    name->setTextElidingEnabled(true);
    name->setWordWrapEnabled(false);
    // The phrase is read once, here, so a row shows the search in force when it was built.
    name->setTextHighlight(viewModel->searchPhrase(), Qt::CaseInsensitive);
    setContent(picture, name);
    connect(viewModel, &ViewModel::selectedRoomIdsChanged, this, qOverload<>(&QWidget::update));
}

bool RoomWidget::isEntrySelected() const
{
    return m_viewModel->isSelected(m_roomId);
}

void RoomWidget::toggleEntry()
{
    m_viewModel->setRoomSelected(m_roomId, !m_viewModel->isSelected(m_roomId));
}

} // namespace select_rooms_widget_impl
