/*
 * Carries the registration result as a single error value under a request id, while the base
 * receives a default ResponseError because none is sent.
 */
#pragma once

#include "core/Message.h"
#include "user_registration/user_self_registration/UserSelfRegistrationError.h"

namespace client_server_protocol {

// The outcome of a UserSelfRegistrationRequest; no error element travels.
class UserSelfRegistrationResponse : public Message<UserSelfRegistrationResponse, Response>
{
    OMBRIX_MESSAGE(UserSelfRegistrationResponse)

public:
    static constexpr bool kErrorOnWire = false;

    UserSelfRegistrationResponse() = default;
    UserSelfRegistrationResponse(int requestId, const UserSelfRegistrationError &userSelfRegistrationError)
        : Message(requestId, ResponseError()), m_userSelfRegistrationError(userSelfRegistrationError)
    {
    }

    UserSelfRegistrationError userSelfRegistrationError() const { return m_userSelfRegistrationError; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSelfRegistrationError, Enum<UserSelfRegistrationError>).byName())

private:
    // Defaults to NoError through the constructor of its class, so a default-constructed response
    // looks like a success; check that a real answer was read before relying on it.
    UserSelfRegistrationError m_userSelfRegistrationError;
};

} // namespace client_server_protocol
