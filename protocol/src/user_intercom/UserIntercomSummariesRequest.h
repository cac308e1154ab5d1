#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server for the intercom summaries of the users.
class UserIntercomSummariesRequest : public Message<UserIntercomSummariesRequest, Request>
{
    OMBRIX_MESSAGE(UserIntercomSummariesRequest)

public:
    UserIntercomSummariesRequest() = default;
    explicit UserIntercomSummariesRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
