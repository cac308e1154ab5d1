/*
 * Carries the id of an account and the new name for it, with a field list that gives each member
 * its form.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Renames a user account.
class SetUserNameRequest : public Message<SetUserNameRequest, Request>
{
    OMBRIX_MESSAGE(SetUserNameRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetUserNameRequest() = default;
    SetUserNameRequest(int requestId, qint64 userId, const QString &userName)
        : Message(requestId), m_userId(userId), m_userName(userName)
    {
    }

    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_userName, String))

private:
    // A default-constructed request holds user id 0 and an empty name, so 0 here means that no
    // account was set.
    qint64 m_userId = 0;
    QString m_userName;
};

} // namespace client_server_protocol
