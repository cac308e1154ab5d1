/*
 * Lets a client clear the server's stored crash reports. The request names no report, so there is
 * no way to delete a single one, and the response adds no fields of its own.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Removes every crash report that the server keeps.
class DeleteServerCrashReportsRequest : public Message<DeleteServerCrashReportsRequest, Request>
{
    OMBRIX_MESSAGE(DeleteServerCrashReportsRequest)

public:
    DeleteServerCrashReportsRequest() = default;
    explicit DeleteServerCrashReportsRequest(int requestId) : Message(requestId) {}
};

class DeleteServerCrashReportsResponse : public Message<DeleteServerCrashReportsResponse, Response>
{
    OMBRIX_MESSAGE(DeleteServerCrashReportsResponse)

public:
    using Message::Message;
    DeleteServerCrashReportsResponse() = default;
};

} // namespace client_server_protocol
