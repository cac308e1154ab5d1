/*
 * Declares the widget form of the room picker, which implements the SelectRoomsWidget interface by
 * forwarding to a ViewModel. User input reaches the ViewModel through the search field, the links
 * and the table, and its signals drive the links' state and the public selection signal.
 */
#pragma once

#include "SelectRoomsWidget.h"

class AllOrNoneSelector;
class SearchEdit;

namespace select_rooms_widget_impl {

class SelectRoomsTableWidget;
class ViewModel;

class SelectRoomsWidgetImpl : public SelectRoomsWidget
{
    Q_OBJECT

public:
    // No margins of its own, unlike the user picker.
    static constexpr int MarginsInDip = 0;

    SelectRoomsWidgetImpl(ViewContext *viewContext, QWidget *parent);

    void setRoomTypes(const FlatSet<RoomType> &roomTypes) override;
    void setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds) override;
    void setRoomsSelected(const FlatSet<qint64> &roomIds) override;
    void setRoomSelected(qint64 roomId, bool selected) override;
    FlatSet<qint64> selectedRoomIds() const override;
    void setRoomsSortOrder(RoomsSortOrder order) override;

    ViewModel *viewModel() const { return m_viewModel; }
    SearchEdit *searchEdit() const { return m_searchEdit; }
    AllOrNoneSelector *allOrNoneSelector() const { return m_allOrNoneSelector; }
    SelectRoomsTableWidget *roomsTable() const { return m_roomsTable; }

private slots:
    // Runs on changes of the offered rooms as well as of the selection, since both counts decide
    // which links are enabled.
    void updateAllOrNoneSelector();
    void selectAll();
    void selectNone();

private:
    // Comes before m_roomsTable because members are initialised in declaration order and the table
    // is constructed with it.
    ViewModel *m_viewModel;
    SearchEdit *m_searchEdit;
    AllOrNoneSelector *m_allOrNoneSelector;
    SelectRoomsTableWidget *m_roomsTable;
};

} // namespace select_rooms_widget_impl
