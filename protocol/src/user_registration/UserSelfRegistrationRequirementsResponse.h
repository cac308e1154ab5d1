/*
 * Carries two independent flags under a request id, which the constructor stores as given without
 * checking one against the other.
 */
#pragma once

#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// Whether the server accepts self-registration and needs a verified e-mail address; no
// error element travels.
class UserSelfRegistrationRequirementsResponse : public Message<UserSelfRegistrationRequirementsResponse, Response>
{
    OMBRIX_MESSAGE(UserSelfRegistrationRequirementsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    UserSelfRegistrationRequirementsResponse() = default;
    UserSelfRegistrationRequirementsResponse(int requestId, bool isUserSelfRegistrationEnabled,
                                             bool isEmailVerificationRequired)
        : Message(requestId, ResponseError()), m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled),
          m_isEmailVerificationRequired(isEmailVerificationRequired)
    {
    }

    bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
    bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

    // Both entries are Bool, so exchanging them would cause no type mismatch and would silently
    // swap the two meanings between peers.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_isUserSelfRegistrationEnabled, Bool),
        OMBRIX_FIELD(m_isEmailVerificationRequired, Bool))

private:
    // Both flags start as false, so a default-constructed response reads as registration being
    // closed.
    bool m_isUserSelfRegistrationEnabled = false;
    bool m_isEmailVerificationRequired = false;
};

} // namespace client_server_protocol

// Stands outside the namespace with the full class name because Q_DECLARE_METATYPE specialises a
// Qt template; it lets QVariant hold the response.
Q_DECLARE_METATYPE(client_server_protocol::UserSelfRegistrationRequirementsResponse)
