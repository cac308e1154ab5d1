#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetUserIntercomSummaryRequest: only its ResponseError.
class SetUserIntercomSummaryResponse : public Message<SetUserIntercomSummaryResponse, Response>
{
    OMBRIX_MESSAGE(SetUserIntercomSummaryResponse)

public:
    using Message::Message;
    SetUserIntercomSummaryResponse() = default;
};

} // namespace client_server_protocol
