#pragma once

#include "core/Message.h"
#include "push_notifications/FirebaseOptionsElements.h"

namespace client_server_protocol {

// The server's Firebase settings; no error element travels.
class FirebaseOptionsResponse : public Message<FirebaseOptionsResponse, Response>
{
    OMBRIX_MESSAGE(FirebaseOptionsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    FirebaseOptionsResponse() = default;
    FirebaseOptionsResponse(int requestId, const FirebaseOptions &firebaseOptions)
        : Message(requestId, ResponseError()), m_firebaseOptions(firebaseOptions)
    {
    }

    const FirebaseOptions &firebaseOptions() const { return m_firebaseOptions; }

    // The API key is shown by its length (FirebaseOptions::toString) and never logged.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_firebaseOptions, FirebaseOptionsElements)
            .withLabel("m_firebaseOptions.toString()").keptOutOfFailureLog())

private:
    FirebaseOptions m_firebaseOptions;
};

} // namespace client_server_protocol
