/*
 * Carries a request id, an error and one DirectoryServerOptions record, the first two handed to
 * the base class.
 */
#pragma once

#include "DirectoryServerOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server's directory-server options; a record that does not decode gives the null record.
class DirectoryServerOptionsResponse : public Message<DirectoryServerOptionsResponse, Response>
{
    OMBRIX_MESSAGE(DirectoryServerOptionsResponse)

public:
    DirectoryServerOptionsResponse() = default;
    // The record is stored whether or not the error is set, so a caller that reports an error
    // still has to pass one.
    DirectoryServerOptionsResponse(int requestId, const ResponseError &error,
                                   const DirectoryServerOptions &directoryServerOptions)
        : Message(requestId, error), m_directoryServerOptions(directoryServerOptions)
    {
    }

    const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }

    // The record carries the same failure-log mark as in DirectoryServerOptionsChangedEvent;
    // change the two together.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_directoryServerOptions, ByteForm<DirectoryServerOptions>)
            .withLabel("m_directoryServerOptions.toString()").keptOutOfFailureLog())

private:
    DirectoryServerOptions m_directoryServerOptions;
};

} // namespace client_server_protocol
