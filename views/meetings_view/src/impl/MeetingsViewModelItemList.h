#pragma once

#include "impl/MeetingsViewModelItem.h"

#include <QList>
#include <QPair>

namespace meetings_view_impl {

// The meetings of one date in schedule order, with an index from meeting id (descending)
// to position kept true over every insertion and removal.
class MeetingsViewModelItemList
{
public:
    // At its sorted place, replacing an item of the same id; a null item is ignored.
    void insertItem(const MeetingsViewModelItem &item);
    void removeMeting(qint64 meetingId);
    // The position in items(), or -1.
    qint64 indexOfMeeting(qint64 meetingId) const;
    MeetingsViewModelItem findByMeetingId(qint64 meetingId) const;
    void clear();

    const QList<MeetingsViewModelItem> &items() const { return m_items; }
    const QList<QPair<qint64, qint64>> &index() const { return m_index; }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

private:
    // The index entry of the id, or where it would go (descending ids).
    QList<QPair<qint64, qint64>>::const_iterator findIndexEntry(qint64 meetingId) const;

    QList<MeetingsViewModelItem> m_items;
    QList<QPair<qint64, qint64>> m_index;
};

} // namespace meetings_view_impl
