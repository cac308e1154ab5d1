#pragma once

#include "SmtpServerOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server's outgoing mail (SMTP) options; a record that does not decode gives the null record.
class SmtpServerOptionsResponse : public Message<SmtpServerOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SmtpServerOptionsResponse)

public:
    SmtpServerOptionsResponse() = default;
    SmtpServerOptionsResponse(int requestId, const ResponseError &error, const SmtpServerOptions &smtpServerOptions)
        : Message(requestId, error), m_smtpServerOptions(smtpServerOptions)
    {
    }

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_smtpServerOptions, ByteForm<SmtpServerOptions>)
            .withLabel("m_smtpServerOptions.toString()").keptOutOfFailureLog())

private:
    SmtpServerOptions m_smtpServerOptions;
};

} // namespace client_server_protocol
