#pragma once

#include "PickerList.h"
#include "RoomType.h"
#include "widgets/pile/PileWidgetItem.h"

#include <QList>

namespace select_rooms_widget_impl {

class ViewModel;

// The heading row of a room type; measured from its widget.
class RoomTypeLabelItem : public PileWidgetItem
{
public:
    RoomTypeLabelItem(PileWidget *pile, RoomType roomType);

    void onViewportEnter() override;
    RoomType roomType() const { return m_roomType; }

private:
    RoomType m_roomType;
};

// One row of room check boxes; measured from its widget.
class RoomsRowItem : public PileWidgetItem
{
public:
    RoomsRowItem(PileWidget *pile, ViewModel *viewModel, int columnCount, const QList<qint64> &roomIds);

    void onViewportEnter() override;
    const QList<qint64> &roomIds() const { return m_roomIds; }

private:
    ViewModel *m_viewModel;
    int m_columnCount;
    QList<qint64> m_roomIds;
};

// One room of the menu's list; its widget is a RoomWidget while in view.
class RoomListWidgetItem : public PickerListItem
{
public:
    RoomListWidgetItem(PileWidget *pile, ViewModel *viewModel, qint64 roomId);

    qint64 roomId() const { return m_roomId; }

protected:
    QWidget *createWidget(QWidget *viewport) const override;

private:
    ViewModel *m_viewModel;
    qint64 m_roomId;
};

// "No chat rooms found", 64 dip high, in place of an empty table or list.
class NoRoomsFoundItem : public PileWidgetItem
{
public:
    explicit NoRoomsFoundItem(PileWidget *pile);

    int heightForWidth(int width) const override;
    void onViewportEnter() override;
};

} // namespace select_rooms_widget_impl
