/*
 * Stores who may control whose screen and emits modelEvent only when the stored map really
 * changes, so a repeated grant causes no extra event.
 */
#include "RoomRemoteControlSummary.h"

#include "ModelEvents.h"

RoomRemoteControlSummary::RoomRemoteControlSummary(qint64 roomId, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
{
}

bool RoomRemoteControlSummary::isRemoteControlEnabled(qint64 sharerUserId, qint64 userId) const
{
    const auto found = m_summary.constFind(sharerUserId);
    return found != m_summary.cend() && found->contains(userId);
}

void RoomRemoteControlSummary::setRemoteControlEnabled(qint64 sharerUserId, const FlatSet<qint64> &userIds)
{
    const auto found = m_summary.find(sharerUserId);
    if (userIds.isEmpty()) {
        if (found == m_summary.end())
            return;
        // Erasing instead of storing an empty set keeps the isEmpty test in clearSummary exact:
        // once the last sharer is gone, clearing stays silent.
        m_summary.erase(found);
    } else {
        if (found != m_summary.end() && *found == userIds)
            return;
        // The new set replaces the earlier one as a whole: {3, 5} followed by {5} leaves user 3
        // without control.
        m_summary.insert(sharerUserId, userIds);
    }
    emit modelEvent(RoomRemoteControlSummaryChangedModelEvent(m_roomId));
}

void RoomRemoteControlSummary::onRemoteControlEnabledByServer(qint64 allowingUserId, const FlatSet<qint64> &userIds,
                                                              qint64 myUserId)
{
    if (allowingUserId == myUserId)
        return;
    setRemoteControlEnabled(allowingUserId, userIds);
}

void RoomRemoteControlSummary::clearSummary()
{
    if (m_summary.isEmpty())
        return;
    m_summary.clear();
    emit modelEvent(RoomRemoteControlSummaryChangedModelEvent(m_roomId));
}
