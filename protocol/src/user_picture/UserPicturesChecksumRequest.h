#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server for the checksums over its users' pictures.
class UserPicturesChecksumRequest : public Message<UserPicturesChecksumRequest, Request>
{
    OMBRIX_MESSAGE(UserPicturesChecksumRequest)

public:
    UserPicturesChecksumRequest() = default;
    explicit UserPicturesChecksumRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
