#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes the server send a test e-mail with the SMTP options it holds.
class SendTestEmailRequest : public Message<SendTestEmailRequest, Request>
{
    OMBRIX_MESSAGE(SendTestEmailRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SendTestEmailRequest() = default;
    SendTestEmailRequest(int requestId, const QString &recipientEmailAddress)
        : Message(requestId), m_recipientEmailAddress(recipientEmailAddress)
    {
    }

    const QString &recipientEmailAddress() const { return m_recipientEmailAddress; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_recipientEmailAddress, String))

private:
    QString m_recipientEmailAddress;
};

} // namespace client_server_protocol
