#include "impl/SelectPublicRoomsMenuImpl.h"

#include "dpi/DpiInfo.h"
#include "impl/RoomListWidget.h"
#include "SearchEdit.h"
#include "impl/ViewModel.h"

#include <QTimer>

namespace select_rooms_widget_impl {

namespace {

ViewModel *publicRoomsModel(ViewContext *viewContext, QObject *parent)
{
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
    addWidget(m_searchEdit);
    addWidget(m_roomList);
    setMaximumHeight(DpiInfo(this).dipToLogicalY(500));
    connect(m_searchEdit, &SearchEdit::textChanged, m_viewModel, &ViewModel::setSearchPhrase);
    connect(m_viewModel, &ViewModel::selectedRoomIdsChanged, this, &SelectPublicRoomsMenu::selectedRoomIdsChanged);
    QTimer::singleShot(0, m_searchEdit, [edit = m_searchEdit] { edit->setFocus(); });
}

void SelectPublicRoomsMenuImpl::setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds)
{
    m_viewModel->setRoomsExcludedFromSelection(roomIds);
}

} // namespace select_rooms_widget_impl
