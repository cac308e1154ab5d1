/*
 * Sends a whole WebClientOptions record to the server and declares its response, which adds no
 * fields.
 */
#pragma once

#include "WebClientOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the server's web API and web client switches.
class SetWebClientOptionsRequest : public Message<SetWebClientOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SetWebClientOptionsRequest)

public:
    // DebugHead values are bit flags: WebClientOptionsRequest joins two of them with |, while this
    // request sets RequestId alone.
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetWebClientOptionsRequest() = default;
    SetWebClientOptionsRequest(int requestId, const WebClientOptions &webClientOptions)
        : Message(requestId)
        , m_webClientOptions(webClientOptions)
    {
    }

    const WebClientOptions &webClientOptions() const { return m_webClientOptions; }

    // The label is plain text that spells the accessor, so renaming webClientOptions() does not
    // update it.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_webClientOptions, ByteForm<WebClientOptions>).withLabel("webClientOptions().toString()"))

private:
    WebClientOptions m_webClientOptions;
};

class SetWebClientOptionsResponse : public Message<SetWebClientOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SetWebClientOptionsResponse)

public:
    using Message::Message;
    SetWebClientOptionsResponse() = default;
};

} // namespace client_server_protocol
