/*
 * Picks one indicator colour from the users who talk or stream video to a room, testing my own
 * activity before that of others.
 */
#include "impl/RoomItemUtil.h"

#include "intercom/IntercomState.h"

#include <algorithm>

namespace navigation_pane_impl {

QColor RoomItemUtil::indicatorColor(const RoomIntercomSummary &summary, qint64 myUserId)
{
    const FlatSet<qint64> &talking = summary.talkToRoomUserIds();
    const FlatSet<qint64> &streaming = summary.streamVideoToRoomUserIds();
    // Binary search works only on ascending ids, so both sets must iterate in sorted order.
    if (std::binary_search(talking.begin(), talking.end(), myUserId)
        || std::binary_search(streaming.begin(), streaming.end(), myUserId))
        return QColor(255, 0, 0);
    if (!talking.isEmpty() || !streaming.isEmpty())
        return QColor(255, 128, 0);
    return QColor();
}

} // namespace navigation_pane_impl
