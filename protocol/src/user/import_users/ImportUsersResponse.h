#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to an ImportUsersRequest: only its ResponseError.
class ImportUsersResponse : public Message<ImportUsersResponse, Response>
{
    OMBRIX_MESSAGE(ImportUsersResponse)

public:
    using Message::Message;
    ImportUsersResponse() = default;
};

} // namespace client_server_protocol
