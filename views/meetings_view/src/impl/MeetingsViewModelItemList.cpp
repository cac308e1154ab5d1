/*
 * Keeps meetings in two lists that change together: the items in schedule order, and pairs of id
 * and position sorted by descending id. Lookups search the pairs by bisection and then read the
 * item at the stored position. Insertion and removal therefore renumber the positions behind the
 * changed place.
 */
#include "impl/MeetingsViewModelItemList.h"

#include <algorithm>

namespace meetings_view_impl {

QList<QPair<qint64, qint64>>::const_iterator MeetingsViewModelItemList::findIndexEntry(qint64 meetingId) const
{
    // With ids 9, 5, 2, both 5 and 6 lead to the entry of 5, so callers must compare the id found.
    return std::lower_bound(m_index.cbegin(), m_index.cend(), meetingId,
                            [](const QPair<qint64, qint64> &entry, qint64 id) { return entry.first > id; });
}

void MeetingsViewModelItemList::insertItem(const MeetingsViewModelItem &item)
{
    if (item.isNull())
        return;
    // Dropping the old item first keeps ids unique and lets a changed start move the meeting.
    removeMeting(item.meetingId());
    const auto at = std::lower_bound(m_items.cbegin(), m_items.cend(), item, &MeetingsViewModelItem::sortsBefore);
    const qint64 position = at - m_items.cbegin();
    m_items.insert(position, item);
    // Shift before adding the new pair, or it would be shifted too.
    for (auto &entry : m_index) {
        if (entry.second >= position)
            ++entry.second;
    }
    m_index.insert(findIndexEntry(item.meetingId()) - m_index.cbegin(), {item.meetingId(), position});
}

void MeetingsViewModelItemList::removeMeting(qint64 meetingId)
{
    const auto it = findIndexEntry(meetingId);
    if (it == m_index.cend() || it->first != meetingId)
        return;
    // Read before the removal below, which invalidates the iterator.
    const qint64 position = it->second;
    m_index.remove(it - m_index.cbegin());
    m_items.remove(position);
    for (auto &entry : m_index) {
        if (entry.second > position)
            --entry.second;
    }
}

qint64 MeetingsViewModelItemList::indexOfMeeting(qint64 meetingId) const
{
    const auto it = findIndexEntry(meetingId);
    return it != m_index.cend() && it->first == meetingId ? it->second : -1;
}

MeetingsViewModelItem MeetingsViewModelItemList::findByMeetingId(qint64 meetingId) const
{
    const qint64 position = indexOfMeeting(meetingId);
    return position < 0 ? MeetingsViewModelItem() : m_items.at(position);
}

void MeetingsViewModelItemList::clear()
{
    m_items.clear();
    m_index.clear();
}

} // namespace meetings_view_impl
