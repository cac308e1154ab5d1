#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The outcome of a test e-mail: an empty text means it was sent. No error element.
class SendTestEmailResponse : public Message<SendTestEmailResponse, Response>
{
    OMBRIX_MESSAGE(SendTestEmailResponse)

public:
    static constexpr bool kErrorOnWire = false;

    SendTestEmailResponse() = default;
    SendTestEmailResponse(int requestId, const QString &errorText)
        : Message(requestId, ResponseError()), m_errorText(errorText)
    {
    }

    const QString &errorText() const { return m_errorText; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_errorText, String))

private:
    QString m_errorText;
};

} // namespace client_server_protocol
