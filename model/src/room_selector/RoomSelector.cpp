/*
 * Lists my rooms by latest activity and groups them by section or by room type. One method gathers
 * and sorts the data; the two grouping methods deal its result out into lists, which therefore
 * keep the time order within each group.
 */
#include "RoomSelector.h"

#include "Engine.h"
#include "Model.h"
#include "RoomEngine.h"
#include "RoomSet.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <algorithm>

// Every section gets an entry up front, so one without rooms still shows up with an empty list.
SortedRoomsBySection::SortedRoomsBySection()
{
    for (const RoomSection section : RoomSection::all())
        roomIdsBySection.insert(section, {});
}

// QMap iterates in key order, here the numeric order of the sections. Pinned {4}, Private {} and
// Group {9, 2} give 4, 9, 2: sorted by time within a section, not across the whole list.
QList<qint64> SortedRoomsBySection::roomIds() const
{
    QList<qint64> ids;
    for (const QList<qint64> &sectionIds : roomIdsBySection)
        ids.append(sectionIds);
    return ids;
}

SortedRoomsByRoomType::SortedRoomsByRoomType()
{
    for (const RoomType type : RoomType::all())
        roomIdsByRoomType.insert(type, {});
}

// Joined in the key order of RoomType, again with time order only inside each type.
QList<qint64> SortedRoomsByRoomType::roomIds() const
{
    QList<qint64> ids;
    for (const QList<qint64> &typeIds : roomIdsByRoomType)
        ids.append(typeIds);
    return ids;
}

QList<RoomSelector::RoomData> RoomSelector::mySortedByLastTextMessageCreationTimeRoomsData() const
{
    Engine *engine = m_model->engine();
    const qint64 myUserId = m_model->myUserId();
    QList<RoomData> result;
    for (const Room &room : engine->roomEngine()->roomsByUserId(myUserId)) {
        const UserToRoomRelation relation =
            engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(myUserId, room.roomId());
        const TextMessage last = engine->textMessageEngine()->lastTopLevelTextMessageInRoom(room.roomId());
        // A room created at 1000 whose last message dates from 900 sorts at 1000.
        const qint64 sortTime = std::max<qint64>(room.createdUtcMillis(), last.createdUtcMillis());
        RoomSection section = RoomSection::Group;
        // The order of the tests sets the precedence: a room both archived and pinned goes to
        // Archived, and a pinned private room to Pinned. What matches no test stays in Group.
        if (relation.properties().isArchived())
            section = RoomSection::Archived;
        else if (relation.properties().isPinned())
            section = RoomSection::Pinned;
        else if (room.roomType() == RoomType::Private)
            section = RoomSection::Private;
        const RoomData data{room.roomId(), sortTime, room.roomType(), section};
        // Behind every room with a sort time greater than or equal to this one's.
        const auto at = std::upper_bound(result.begin(), result.end(), data,
                                         [](const RoomData &a, const RoomData &b) { return a.sortTime > b.sortTime; });
        // Inserting at that place keeps the list sorted after each step, which the binary search
        // of the next round depends on. Into times 50, 30, 20 another 30 goes between 30 and 20,
        // so ties keep the order in which the engine delivered the rooms.
        result.insert(at, data);
    }
    return result;
}

SortedRoomsBySection RoomSelector::mySortedByLastTextMessageCreationTimeRoomsByRoomSection() const
{
    SortedRoomsBySection sorted;
    for (const RoomData &data : mySortedByLastTextMessageCreationTimeRoomsData())
        sorted.roomIdsBySection[data.roomSection].append(data.roomId);
    return sorted;
}

SortedRoomsByRoomType RoomSelector::mySortedByLastTextMessageCreationTimeRoomsByRoomType() const
{
    SortedRoomsByRoomType sorted;
    for (const RoomData &data : mySortedByLastTextMessageCreationTimeRoomsData())
        sorted.roomIdsByRoomType[data.roomType].append(data.roomId);
    return sorted;
}
