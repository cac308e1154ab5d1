#pragma once

#include "impl/CreatedRoomShower.h"

#include "room/CreatePublicRoomResponse.h"

namespace room_actions_impl {

// Opens the group chat that a create request made, once it is stored.
class CreatePublicRoomResponseHandler : public CreatedRoomShower
{
public:
    CreatePublicRoomResponseHandler(const client_server_protocol::CreatePublicRoomResponse &response,
                                    ViewContext *viewContext)
        : CreatedRoomShower(response.createdRoomId(), viewContext)
        , m_response(response)
    {
    }

private:
    client_server_protocol::CreatePublicRoomResponse m_response;
};

} // namespace room_actions_impl
