#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks a server whether it accepts self-registration and needs a verified e-mail address.
class UserSelfRegistrationRequirementsRequest : public Message<UserSelfRegistrationRequirementsRequest, Request>
{
    OMBRIX_MESSAGE(UserSelfRegistrationRequirementsRequest)

public:
    UserSelfRegistrationRequirementsRequest() = default;
    explicit UserSelfRegistrationRequirementsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
