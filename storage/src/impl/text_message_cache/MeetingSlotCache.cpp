/*
 * Keeps the slots found for each exact set of rooms and empties the table when a meeting is
 * inserted, updated or deleted. Sets that merely overlap share nothing.
 */
#include "impl/text_message_cache/MeetingSlotCache.h"

#include "TextMessage.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

QList<MeetingSlot> MeetingSlotCache::meetingSlotsByRoomIds(const FlatSet<long long> &roomIds)
{
    const QList<long long> &key = roomIds.values();
    const auto it = m_slotsByRooms.constFind(key);
    if (it != m_slotsByRooms.cend())
        return it.value();
    const QList<MeetingSlot> meetings = m_textMessageDao->selectMeetingSlotsByRoomIds(roomIds);
    // Only a miss gets here. The ninth distinct set empties the eight held ones and is then stored
    // alone, so the table never grows past MaxRoomSets.
    if (m_slotsByRooms.size() >= MaxRoomSets)
        m_slotsByRooms.clear();
    m_slotsByRooms.insert(key, meetings);
    return meetings;
}

void MeetingSlotCache::onTextMessageInserted(const TextMessage &textMessage)
{
    if (textMessage.textMessageType() == TextMessageType::Meeting)
        clear();
}

void MeetingSlotCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    if (textMessage.textMessageType() == TextMessageType::Meeting)
        clear();
}

void MeetingSlotCache::onTextMessageUpdated(const TextMessage &updated, const TextMessage &previous)
{
    // Either version being a meeting is enough to empty the table, so a change of type is covered.
    onTextMessageDeleted(previous);
    onTextMessageInserted(updated);
}

} // namespace storage_cache_impl
