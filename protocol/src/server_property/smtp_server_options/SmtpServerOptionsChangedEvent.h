/*
 * Carries a complete SMTP options record outside any request and reply pair, so its constructor
 * takes the record alone and no request id.
 */
#pragma once

#include "SmtpServerOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server announces new outgoing mail (SMTP) options.
class SmtpServerOptionsChangedEvent : public Message<SmtpServerOptionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(SmtpServerOptionsChangedEvent)

public:
    SmtpServerOptionsChangedEvent() = default;
    explicit SmtpServerOptionsChangedEvent(const SmtpServerOptions &smtpServerOptions)
        : Message(false)
        , m_smtpServerOptions(smtpServerOptions)
    {
    }

    // Returns a reference into this event; copy the record if it must outlive the message.
    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_smtpServerOptions, ByteForm<SmtpServerOptions>)
            .withLabel("m_smtpServerOptions.toString()").keptOutOfFailureLog())

private:
    SmtpServerOptions m_smtpServerOptions;
};

} // namespace client_server_protocol
