/*
 * Carries one user name under a request id: the constructor stores it, the getter returns it by
 * const reference, and the field list declares it as the whole payload of this message.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks whether a user name is still free for self-registration.
class IsUserNameAvailableRequest : public Message<IsUserNameAvailableRequest, Request>
{
    OMBRIX_MESSAGE(IsUserNameAvailableRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    IsUserNameAvailableRequest() = default;
    IsUserNameAvailableRequest(int requestId, const QString &userName) : Message(requestId), m_userName(userName) {}

    const QString &userName() const { return m_userName; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String))

private:
    QString m_userName;
};

} // namespace client_server_protocol
