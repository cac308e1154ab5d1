/*
 * Carries a yes or no answer under a request id; because kErrorOnWire is false, the constructor
 * gives the base a default ResponseError instead of taking one from the caller.
 */
#pragma once

#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// Whether the user name of an IsUserNameAvailableRequest may be taken; no error element
// travels.
class IsUserNameAvailableResponse : public Message<IsUserNameAvailableResponse, Response>
{
    OMBRIX_MESSAGE(IsUserNameAvailableResponse)

public:
    static constexpr bool kErrorOnWire = false;

    IsUserNameAvailableResponse() = default;
    IsUserNameAvailableResponse(int requestId, bool isUserNameAvailable)
        : Message(requestId, ResponseError()), m_isUserNameAvailable(isUserNameAvailable)
    {
    }

    bool isUserNameAvailable() const { return m_isUserNameAvailable; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_isUserNameAvailable, Bool))

private:
    // Starts as false, so a default-constructed response does not report the name as available.
    bool m_isUserNameAvailable = false;
};

} // namespace client_server_protocol

Q_DECLARE_METATYPE(client_server_protocol::IsUserNameAvailableResponse)
