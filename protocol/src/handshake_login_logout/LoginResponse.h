/*
 * Reports how a login ended and hands over the session id, user id and cloud mode flag. Since no
 * error element travels, a receiver has to judge the outcome by the status.
 */
#pragma once

#include "core/Message.h"
#include "handshake_login_logout/LoginResponseStatus.h"

#include <QMetaType>

namespace client_server_protocol {

// The outcome of a LoginRequest and, on success, the new session. Carries no
// ResponseError on the wire.
class LoginResponse : public Message<LoginResponse, Response>
{
    OMBRIX_MESSAGE(LoginResponse)

public:
    static constexpr bool kErrorOnWire = false;

    LoginResponse() = default;
    // The error remains on the sending side. The receiver gets the default-constructed status, an
    // empty session id, user id 0 and cloud mode off.
    LoginResponse(int requestId, const ResponseError &error) : Message(requestId, error) {}
    LoginResponse(int requestId, LoginResponseStatus status, const QByteArray &userSessionId, qint64 userId,
                  bool isCloudModeEnabled)
        : Message(requestId, ResponseError())
        , m_status(status)
        , m_userSessionId(userSessionId)
        , m_userId(userId)
        , m_isCloudModeEnabled(isCloudModeEnabled)
    {
    }

    LoginResponseStatus status() const { return m_status; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint64 userId() const { return m_userId; }
    bool isCloudModeEnabled() const { return m_isCloudModeEnabled; }

    // User id and cloud mode are optional: -1 and false when absent.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_status, Enum<LoginResponseStatus>).byName(),
        OMBRIX_FIELD(m_userSessionId, ByteArray).secret(),
        OMBRIX_FIELD(m_userId, Int64).whenMore().orElse(-1),
        OMBRIX_FIELD(m_isCloudModeEnabled, Bool).whenMore())

private:
    LoginResponseStatus m_status;
    QByteArray m_userSessionId;
    // 0 is the value of a response built without a user id, whereas one read from a message that
    // lacks the element has -1; a check for a missing user has to cover both.
    qint64 m_userId = 0;
    bool m_isCloudModeEnabled = false;
};

} // namespace client_server_protocol

// Allows the response to be stored in a QVariant.
Q_DECLARE_METATYPE(client_server_protocol::LoginResponse)
