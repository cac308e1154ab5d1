#pragma once

#include "RoomSection.h"
#include "RoomType.h"

#include <QList>
#include <QMap>

class Model;

struct SortedRoomsBySection
{
    SortedRoomsBySection();
    // The sections' lists joined in section order.
    QList<qint64> roomIds() const;

    QMap<RoomSection, QList<qint64>> roomIdsBySection;
};

struct SortedRoomsByRoomType
{
    SortedRoomsByRoomType();
    QList<qint64> roomIds() const;

    QMap<RoomType, QList<qint64>> roomIdsByRoomType;
};

// My rooms, newest activity first: the later of a room's creation and its last top-level
// message; equal times keep ascending room ids.
class RoomSelector
{
public:
    struct RoomData
    {
        qint64 roomId;
        qint64 sortTime;
        RoomType roomType;
        RoomSection roomSection;
    };

    explicit RoomSelector(Model *model) : m_model(model) {}

    QList<RoomData> mySortedByLastTextMessageCreationTimeRoomsData() const;
    SortedRoomsBySection mySortedByLastTextMessageCreationTimeRoomsByRoomSection() const;
    SortedRoomsByRoomType mySortedByLastTextMessageCreationTimeRoomsByRoomType() const;

private:
    Model *m_model;
};
