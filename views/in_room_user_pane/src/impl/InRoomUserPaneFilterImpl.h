#pragma once

#include "InRoomUserPaneFilter.h"

class Model;

namespace in_room_user_pane_impl {

// A filter bound to one room of one profile's model.
class InRoomUserPaneFilterImpl
{
public:
    InRoomUserPaneFilterImpl(const InRoomUserPaneFilter &filter, qint64 roomId, Model *model)
        : m_filter(filter)
        , m_roomId(roomId)
        , m_model(model)
    {
    }

    bool isUserMatches(qint64 userId) const;

    const InRoomUserPaneFilter &filter() const { return m_filter; }

private:
    InRoomUserPaneFilter m_filter;
    qint64 m_roomId;
    Model *m_model;
};

} // namespace in_room_user_pane_impl
