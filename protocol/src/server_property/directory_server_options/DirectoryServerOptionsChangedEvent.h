/*
 * Carries one DirectoryServerOptions record from the constructor, through its byte form, to a
 * const accessor.
 */
#pragma once

#include "DirectoryServerOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server announces new directory-server options.
class DirectoryServerOptionsChangedEvent : public Message<DirectoryServerOptionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(DirectoryServerOptionsChangedEvent)

public:
    DirectoryServerOptionsChangedEvent() = default;
    explicit DirectoryServerOptionsChangedEvent(const DirectoryServerOptions &directoryServerOptions)
        : Message(false)
        , m_directoryServerOptions(directoryServerOptions)
    {
    }

    const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }

    // keptOutOfFailureLog() marks the record so that a failed read does not log it; keep the mark
    // if the field is changed. The label names the record's own toString() as the source of the
    // debug text.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_directoryServerOptions, ByteForm<DirectoryServerOptions>)
            .withLabel("m_directoryServerOptions.toString()").keptOutOfFailureLog())

private:
    DirectoryServerOptions m_directoryServerOptions;
};

} // namespace client_server_protocol
