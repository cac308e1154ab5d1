/*
 * Fetches crash reports from the server as a list of strings, with the request setting an upper
 * bound on how many come back. The response can be printed without exposing the report texts,
 * because its debug text is built by hand.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for at most m_limit of the server's crash reports.
class ServerCrashReportsRequest : public Message<ServerCrashReportsRequest, Request>
{
    OMBRIX_MESSAGE(ServerCrashReportsRequest)

public:
    ServerCrashReportsRequest() = default;
    // The limit is stored as given, without a range check; a default-constructed request asks with
    // 0.
    ServerCrashReportsRequest(int requestId, int limit) : Message(requestId), m_limit(limit) {}

    int limit() const { return m_limit; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_limit, Int32))

private:
    int m_limit = 0;
};

// The reports as texts; no error element. The debug text gives their number only.
class ServerCrashReportsResponse : public Message<ServerCrashReportsResponse, Response>
{
    OMBRIX_MESSAGE(ServerCrashReportsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    ServerCrashReportsResponse() = default;
    ServerCrashReportsResponse(int requestId, const QStringList &crashReports)
        : Message(requestId, ResponseError()), m_crashReports(crashReports)
    {
    }

    const QStringList &crashReports() const { return m_crashReports; }

    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
        helper.append("error().toString()", m_error.toString());
        // Three reports add the entry 3 here. The field is marked hidden below, so a change to
        // either place should keep the texts out of the debug text.
        helper.append("m_crashReports.size()", QString::number(m_crashReports.size()));
        return helper.toString();
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_crashReports, StringList).hidden())

private:
    QStringList m_crashReports;
};

} // namespace client_server_protocol
