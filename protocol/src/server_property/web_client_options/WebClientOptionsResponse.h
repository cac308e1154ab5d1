#pragma once

#include "WebClientOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server's web API and web client switches; a record that does not decode gives the null record.
class WebClientOptionsResponse : public Message<WebClientOptionsResponse, Response>
{
    OMBRIX_MESSAGE(WebClientOptionsResponse)

public:
    WebClientOptionsResponse() = default;
    WebClientOptionsResponse(int requestId, const ResponseError &error, const WebClientOptions &webClientOptions)
        : Message(requestId, error), m_webClientOptions(webClientOptions)
    {
    }

    const WebClientOptions &webClientOptions() const { return m_webClientOptions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_webClientOptions, ByteForm<WebClientOptions>).withLabel("webClientOptions().toString()"))

private:
    WebClientOptions m_webClientOptions;
};

} // namespace client_server_protocol
