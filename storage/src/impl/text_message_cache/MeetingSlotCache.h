#pragma once

#include "MeetingSlot.h"

#include "prime/FlatSet.h"

#include <QHash>
#include <QList>

class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// The meeting slots of each set of rooms asked for, a few sets at most; any change of a
// meeting drops them all.
class MeetingSlotCache
{
public:
    static constexpr qsizetype MaxRoomSets = 8;

    explicit MeetingSlotCache(TextMessageDao *textMessageDao) : m_textMessageDao(textMessageDao) {}

    void clear() { m_slotsByRooms.clear(); }
    QList<MeetingSlot> meetingSlotsByRoomIds(const FlatSet<long long> &roomIds);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &updated, const TextMessage &previous);
    // The number of room sets held.
    qsizetype size() const { return m_slotsByRooms.size(); }

private:
    TextMessageDao *m_textMessageDao;
    QHash<QList<long long>, QList<MeetingSlot>> m_slotsByRooms;
};

} // namespace storage_cache_impl
