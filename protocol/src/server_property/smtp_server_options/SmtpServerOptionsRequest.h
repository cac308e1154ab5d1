#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the server's outgoing mail (SMTP) options.
class SmtpServerOptionsRequest : public Message<SmtpServerOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SmtpServerOptionsRequest)

public:
    SmtpServerOptionsRequest() = default;
    explicit SmtpServerOptionsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
