#pragma once

#include "impl/CreatedRoomShower.h"

#include "room/ClonePublicRoomResponse.h"

namespace room_actions_impl {

// Opens the group chat that a clone request made, once it is stored.
class ClonePublicRoomResponseHandler : public CreatedRoomShower
{
public:
    ClonePublicRoomResponseHandler(const client_server_protocol::ClonePublicRoomResponse &response,
                                   ViewContext *viewContext)
        : CreatedRoomShower(response.createdRoomId(), viewContext)
        , m_response(response)
    {
    }

private:
    client_server_protocol::ClonePublicRoomResponse m_response;
};

} // namespace room_actions_impl
