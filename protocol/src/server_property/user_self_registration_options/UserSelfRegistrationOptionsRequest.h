#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the server's user self-registration options.
class UserSelfRegistrationOptionsRequest : public Message<UserSelfRegistrationOptionsRequest, Request>
{
    OMBRIX_MESSAGE(UserSelfRegistrationOptionsRequest)

public:
    UserSelfRegistrationOptionsRequest() = default;
    explicit UserSelfRegistrationOptionsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
