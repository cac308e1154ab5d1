#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a ForceUserToChangeItsPasswordRequest, with the temporary
// password that it gave the account (empty in an error reply).
class ForceUserToChangeItsPasswordResponse : public Message<ForceUserToChangeItsPasswordResponse, Response>
{
    OMBRIX_MESSAGE(ForceUserToChangeItsPasswordResponse)

public:
    ForceUserToChangeItsPasswordResponse() = default;
    ForceUserToChangeItsPasswordResponse(int requestId, const ResponseError &error, qint64 userId,
                                         const QString &newTemporaryPassword)
        : Message(requestId, error), m_userId(userId), m_newTemporaryPassword(newTemporaryPassword)
    {
    }

    qint64 userId() const { return m_userId; }
    const QString &newTemporaryPassword() const { return m_newTemporaryPassword; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_newTemporaryPassword, String).secret().withLabel("m_newTemporaryPassword.length()"))

private:
    qint64 m_userId = 0;
    QString m_newTemporaryPassword;
};

} // namespace client_server_protocol
