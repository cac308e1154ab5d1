/*
 * Carries an account id with the current and the new password. The getters return both passwords
 * in full; hiding them is left to the field list.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Changes the password of a user account; both passwords are shown by length only.
class SetUserPasswordRequest : public Message<SetUserPasswordRequest, Request>
{
    OMBRIX_MESSAGE(SetUserPasswordRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetUserPasswordRequest() = default;
    // Both passwords have the same type, so the compiler accepts them swapped: the current one
    // comes first.
    SetUserPasswordRequest(int requestId, qint64 userId, const QString &currentPassword, const QString &newPassword)
        : Message(requestId), m_userId(userId), m_currentPassword(currentPassword), m_newPassword(newPassword)
    {
    }

    qint64 userId() const { return m_userId; }
    const QString &currentPassword() const { return m_currentPassword; }
    const QString &newPassword() const { return m_newPassword; }

    // Each password entry needs its own secret() mark, and its label names the length because that
    // is what gets shown.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_currentPassword, String).secret().withLabel("m_currentPassword.length()"),
        OMBRIX_FIELD(m_newPassword, String).secret().withLabel("m_newPassword.length()"))

private:
    qint64 m_userId = 0;
    QString m_currentPassword;
    QString m_newPassword;
};

} // namespace client_server_protocol
