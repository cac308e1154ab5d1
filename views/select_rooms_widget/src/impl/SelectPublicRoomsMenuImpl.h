/*
 * Declares the menu for picking public rooms, a thin shell around a ViewModel, a search field and
 * a room list, which its accessors expose.
 */
#pragma once

#include "SelectPublicRoomsMenu.h"

class SearchEdit;

namespace select_rooms_widget_impl {

class RoomListWidget;
class ViewModel;

class SelectPublicRoomsMenuImpl : public SelectPublicRoomsMenu
{
    Q_OBJECT

public:
    SelectPublicRoomsMenuImpl(ViewContext *viewContext, QWidget *parent);

    void setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds) override;

    ViewModel *viewModel() const { return m_viewModel; }
    SearchEdit *searchEdit() const { return m_searchEdit; }
    RoomListWidget *roomList() const { return m_roomList; }

private:
    // Declared before m_roomList, whose constructor is given it: members are initialised in this
    // order.
    ViewModel *m_viewModel;
    SearchEdit *m_searchEdit;
    RoomListWidget *m_roomList;
};

} // namespace select_rooms_widget_impl
