#pragma once

#include <QColor>

class RoomIntercomSummary;

namespace navigation_pane_impl {

class RoomItemUtil
{
public:
    // Red when my user talks or streams video to the room, orange when only others do,
    // invalid (no tint) when nobody does.
    static QColor indicatorColor(const RoomIntercomSummary &summary, qint64 myUserId);
};

} // namespace navigation_pane_impl
