#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server for its Firebase settings.
class FirebaseOptionsRequest : public Message<FirebaseOptionsRequest, Request>
{
    OMBRIX_MESSAGE(FirebaseOptionsRequest)

public:
    FirebaseOptionsRequest() = default;
    explicit FirebaseOptionsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
