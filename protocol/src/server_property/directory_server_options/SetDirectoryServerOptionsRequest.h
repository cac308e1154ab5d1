/*
 * Carries a complete directory-server options record plus a flag to the server, and declares the
 * response, which adds no fields of its own. The request is read back by a hand-written fromArgs()
 * that takes the elements one after another, checks the reader once and decodes the record last.
 */
#pragma once

#include "DirectoryServerOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the server's directory-server options; the administrator password of the
// record is taken only when m_changeAdminPassword is set.
class SetDirectoryServerOptionsRequest : public Message<SetDirectoryServerOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SetDirectoryServerOptionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetDirectoryServerOptionsRequest() = default;
    SetDirectoryServerOptionsRequest(int requestId, const DirectoryServerOptions &directoryServerOptions,
                                     bool changeAdminPassword)
        : Message(requestId)
        , m_directoryServerOptions(directoryServerOptions)
        , m_changeAdminPassword(changeAdminPassword)
    {
    }

    const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }
    bool changeAdminPassword() const { return m_changeAdminPassword; }

    // The record is decoded only after every element was read.
    static SetDirectoryServerOptionsRequest fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        // The reads must keep the order id, record, flag, the order in which the field table lists
        // the two members after the id; ArgReader hands out elements in sequence.
        const int requestId = reader.nextInt32();
        const QByteArray recordBytes = reader.nextByteArray();
        const bool changeAdminPassword = reader.nextBool();
        // One check covers all three reads. On failure the request id is dropped as well, so the
        // caller gets the default request with the flag false.
        if (reader.hasError()) {
            logReadFailure(args, reader);
            return SetDirectoryServerOptionsRequest();
        }
        return SetDirectoryServerOptionsRequest(requestId, DirectoryServerOptions::fromByteArray(recordBytes),
                                                changeAdminPassword);
    }

    // The record includes an administrator password, hence keptOutOfFailureLog(); keep that mark
    // when changing this entry.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_directoryServerOptions, ByteForm<DirectoryServerOptions>)
            .withLabel("m_directoryServerOptions.toString()").keptOutOfFailureLog(),
        OMBRIX_FIELD(m_changeAdminPassword, Bool))

private:
    DirectoryServerOptions m_directoryServerOptions;
    bool m_changeAdminPassword = false;
};

class SetDirectoryServerOptionsResponse : public Message<SetDirectoryServerOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SetDirectoryServerOptionsResponse)

public:
    using Message::Message;
    SetDirectoryServerOptionsResponse() = default;
};

} // namespace client_server_protocol
