/*
 * Sends a complete SMTP options record to the server under a request id, and declares the
 * field-less response beside it. The record is copied into the request, so later changes to the
 * caller's object have no effect on it.
 */
#pragma once

#include "SmtpServerOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the server's outgoing mail (SMTP) options.
class SetSmtpServerOptionsRequest : public Message<SetSmtpServerOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SetSmtpServerOptionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetSmtpServerOptionsRequest() = default;
    SetSmtpServerOptionsRequest(int requestId, const SmtpServerOptions &smtpServerOptions)
        : Message(requestId)
        , m_smtpServerOptions(smtpServerOptions)
    {
    }

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

    // The mark keeps the record out of the failure log; the SMTP response and event mark it the
    // same way.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_smtpServerOptions, ByteForm<SmtpServerOptions>)
            .withLabel("m_smtpServerOptions.toString()").keptOutOfFailureLog())

private:
    SmtpServerOptions m_smtpServerOptions;
};

class SetSmtpServerOptionsResponse : public Message<SetSmtpServerOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SetSmtpServerOptionsResponse)

public:
    using Message::Message;
    SetSmtpServerOptionsResponse() = default;
};

} // namespace client_server_protocol
