/*
 * Carries a WebClientOptions record as a message of its own, built from the record alone because
 * there is no request to refer to.
 */
#pragma once

#include "WebClientOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server announces new web API and web client switches.
class WebClientOptionsChangedEvent : public Message<WebClientOptionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(WebClientOptionsChangedEvent)

public:
    // Selects no debug head flag; the other options events here leave kDebugHead undeclared and
    // take whatever Message provides.
    static constexpr unsigned kDebugHead = DebugHead::None;

    WebClientOptionsChangedEvent() = default;
    explicit WebClientOptionsChangedEvent(const WebClientOptions &webClientOptions)
        : Message(false)
        , m_webClientOptions(webClientOptions)
    {
    }

    const WebClientOptions &webClientOptions() const { return m_webClientOptions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_webClientOptions, ByteForm<WebClientOptions>).withLabel("webClientOptions().toString()"))

private:
    WebClientOptions m_webClientOptions;
};

} // namespace client_server_protocol
