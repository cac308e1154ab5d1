/*
 * Carries a complete FirebaseOptions value as one field, which FirebaseOptionsElements spreads
 * over three String elements.
 */
#pragma once

#include "core/Message.h"
#include "push_notifications/FirebaseOptionsElements.h"

namespace client_server_protocol {

// Tells a client that the server's Firebase settings changed.
class FirebaseOptionsChangedEvent : public Message<FirebaseOptionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(FirebaseOptionsChangedEvent)

public:
    FirebaseOptionsChangedEvent() = default;
    explicit FirebaseOptionsChangedEvent(const FirebaseOptions &firebaseOptions)
        : Message(false), m_firebaseOptions(firebaseOptions)
    {
    }

    const FirebaseOptions &firebaseOptions() const { return m_firebaseOptions; }

    // The options hold the API key, so the label goes through their toString() and
    // keptOutOfFailureLog() has to stay: without it a failed read could log the key.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_firebaseOptions, FirebaseOptionsElements)
            .withLabel("m_firebaseOptions.toString()").keptOutOfFailureLog())

private:
    FirebaseOptions m_firebaseOptions;
};

} // namespace client_server_protocol
