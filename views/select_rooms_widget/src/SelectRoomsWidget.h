#pragma once

#include "RoomType.h"
#include "prime/FlatSet.h"

#include <QWidget>

class ViewContext;

// Picks a set of rooms (public rooms and private chats) of the profile: a search field,
// the All and None links and a table of check boxes grouped under room-type headings.
// The selection is announced whole, only when it changes.
class SelectRoomsWidget : public QWidget
{
    Q_OBJECT

public:
    enum RoomsSortOrder
    {
        ByLastMessageTime = 0,
        ByName = 1,
    };
    Q_ENUM(RoomsSortOrder)

    // Every type offered, by last message time, nothing excluded or selected.
    static SelectRoomsWidget *createImpl(ViewContext *viewContext, QWidget *parent);

    virtual void setRoomTypes(const FlatSet<RoomType> &roomTypes) = 0;
    virtual void setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds) = 0;
    // Rooms that are not offered are dropped.
    virtual void setRoomsSelected(const FlatSet<qint64> &roomIds) = 0;
    virtual void setRoomSelected(qint64 roomId, bool selected) = 0;
    virtual FlatSet<qint64> selectedRoomIds() const = 0;
    virtual void setRoomsSortOrder(RoomsSortOrder order) = 0;

signals:
    void selectedRoomIdsChanged(const FlatSet<qint64> &roomIds);

protected:
    explicit SelectRoomsWidget(QWidget *parent);
};
