/*
 * Carries the hash that picks the session to end, stored as raw bytes under a request id; neither
 * its length nor its content is checked here.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Ends one session of the user, named by its session id hash.
class DeleteUserSessionRequest : public Message<DeleteUserSessionRequest, Request>
{
    OMBRIX_MESSAGE(DeleteUserSessionRequest)

public:
    static constexpr FailureLog kFailureLog = FailureLog::ReaderErrorText;

    DeleteUserSessionRequest() = default;
    DeleteUserSessionRequest(int requestId, const QByteArray &userSessionIdHash)
        : Message(requestId), m_userSessionIdHash(userSessionIdHash)
    {
    }

    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

    // The label is set explicitly and leaves out the m_ prefix of the member.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSessionIdHash, ByteArray).withLabel("userSessionIdHash"))

private:
    QByteArray m_userSessionIdHash;
};

} // namespace client_server_protocol
