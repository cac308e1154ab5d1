/*
 * Joins the search field, the all/none links and the room table over one ViewModel, which holds
 * the whole state. The setters pass straight to it; what follows, such as enabling links,
 * rebuilding the table and announcing a new selection, comes back through its signals. A call that
 * changes nothing therefore stays silent.
 */
#include "impl/SelectRoomsWidgetImpl.h"

#include "PickerLayout.h"
#include "SearchEdit.h"
#include "impl/SelectRoomsTableWidget.h"
#include "impl/ViewModel.h"
#include "widgets/label/AllOrNoneSelector.h"

namespace select_rooms_widget_impl {

SelectRoomsWidgetImpl::SelectRoomsWidgetImpl(ViewContext *viewContext, QWidget *parent)
    : SelectRoomsWidget(parent)
    , m_viewModel(new ViewModel(viewContext, this))
    , m_searchEdit(new SearchEdit(this))
    , m_allOrNoneSelector(new AllOrNoneSelector(this))
    , m_roomsTable(new SelectRoomsTableWidget(m_viewModel, this))
{
    PickerLayout::layOutWidget(this, MarginsInDip, m_searchEdit, m_allOrNoneSelector, m_roomsTable);

    connect(m_searchEdit, &SearchEdit::textChanged, m_viewModel, &ViewModel::setSearchPhrase);
    connect(m_allOrNoneSelector, &AllOrNoneSelector::allClicked, this, &SelectRoomsWidgetImpl::selectAll);
    connect(m_allOrNoneSelector, &AllOrNoneSelector::noneClicked, this, &SelectRoomsWidgetImpl::selectNone);
    connect(m_viewModel, &ViewModel::roomIdsToSelectChanged, this, &SelectRoomsWidgetImpl::updateAllOrNoneSelector);
    connect(m_viewModel, &ViewModel::selectedRoomIdsChanged, this, &SelectRoomsWidgetImpl::updateAllOrNoneSelector);
    // Qt calls direct connections in the order they were made, so the links are already updated
    // when listeners of this signal run.
    connect(m_viewModel, &ViewModel::selectedRoomIdsChanged, this, &SelectRoomsWidget::selectedRoomIdsChanged);
    // The ViewModel filled itself while being constructed, before anything was connected, so the
    // links are set once by hand.
    updateAllOrNoneSelector();
}

void SelectRoomsWidgetImpl::setRoomTypes(const FlatSet<RoomType> &roomTypes)
{
    m_viewModel->setRoomTypes(roomTypes);
}

void SelectRoomsWidgetImpl::setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds)
{
    m_viewModel->setRoomsExcludedFromSelection(roomIds);
}

void SelectRoomsWidgetImpl::setRoomsSelected(const FlatSet<qint64> &roomIds)
{
    m_viewModel->setRoomsSelected(roomIds);
}

void SelectRoomsWidgetImpl::setRoomSelected(qint64 roomId, bool selected)
{
    m_viewModel->setRoomSelected(roomId, selected);
}

FlatSet<qint64> SelectRoomsWidgetImpl::selectedRoomIds() const
{
    return m_viewModel->selectedRoomIds();
}

void SelectRoomsWidgetImpl::setRoomsSortOrder(RoomsSortOrder order)
{
    m_viewModel->setRoomsSortOrder(order);
}

void SelectRoomsWidgetImpl::updateAllOrNoneSelector()
{
    const qsizetype offered = m_viewModel->roomIdsToSelect().size();
    const qsizetype selected = m_viewModel->selectedRoomIds().size();
    // Comparing counts is enough because the selection is kept within the offered rooms. With 32
    // offered, 2 selected enables both links, 32 selected only none, and 0 selected only all.
    m_allOrNoneSelector->setAllEnabled(offered > 0 && selected != offered);
    m_allOrNoneSelector->setNoneEnabled(selected > 0);
}

void SelectRoomsWidgetImpl::selectAll()
{
    // Takes the offered rooms, not just the matching ones: rooms hidden by the search are selected
    // as well.
    m_viewModel->setRoomsSelected(FlatSet<qint64>(m_viewModel->roomIdsToSelect()));
}

void SelectRoomsWidgetImpl::selectNone()
{
    m_viewModel->setRoomsSelected(FlatSet<qint64>());
}

} // namespace select_rooms_widget_impl
