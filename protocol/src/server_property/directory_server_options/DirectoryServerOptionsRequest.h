#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the server's directory-server options.
class DirectoryServerOptionsRequest : public Message<DirectoryServerOptionsRequest, Request>
{
    OMBRIX_MESSAGE(DirectoryServerOptionsRequest)

public:
    DirectoryServerOptionsRequest() = default;
    explicit DirectoryServerOptionsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
