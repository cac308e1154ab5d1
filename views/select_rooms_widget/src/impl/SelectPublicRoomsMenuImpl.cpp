/*
 * Puts together a search field and a room list over one ViewModel limited to public rooms. Typed
 * text goes to the ViewModel as the search phrase, and its selection signal is passed on as the
 * menu's own.
 */
#include "impl/SelectPublicRoomsMenuImpl.h"

#include "PickerLayout.h"
#include "SearchEdit.h"
#include "impl/RoomListWidget.h"
#include "impl/ViewModel.h"

namespace select_rooms_widget_impl {

namespace {

ViewModel *publicRoomsModel(ViewContext *viewContext, QObject *parent)
{
    // The type is set before the list widget is built, so the list meets a ViewModel that already
    // offers public rooms only.
    auto *viewModel = new ViewModel(viewContext, parent);
    viewModel->setRoomTypes(FlatSet<RoomType>{RoomType(RoomType::Public)});
    return viewModel;
}

} // namespace

SelectPublicRoomsMenuImpl::SelectPublicRoomsMenuImpl(ViewContext *viewContext, QWidget *parent)
    : SelectPublicRoomsMenu(parent)
    , m_viewModel(publicRoomsModel(viewContext, this))
    , m_searchEdit(new SearchEdit(nullptr))
    , m_roomList(new RoomListWidget(m_viewModel, nullptr))
{
    PickerLayout::layOutMenu(this, m_searchEdit, m_roomList);
    connect(m_searchEdit, &SearchEdit::textChanged, m_viewModel, &ViewModel::setSearchPhrase);
    connect(m_viewModel, &ViewModel::selectedRoomIdsChanged, this, &SelectPublicRoomsMenu::selectedRoomIdsChanged);
}

void SelectPublicRoomsMenuImpl::setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds)
{
    m_viewModel->setRoomsExcludedFromSelection(roomIds);
}

} // namespace select_rooms_widget_impl
