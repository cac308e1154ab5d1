#pragma once

#include "core/Message.h"
#include "user_intercom/UserIntercomSummaryElements.h"

namespace client_server_protocol {

// The users' intercom summaries, five elements per summary behind the request id; no
// error element travels.
class UserIntercomSummariesResponse : public Message<UserIntercomSummariesResponse, Response>
{
    OMBRIX_MESSAGE(UserIntercomSummariesResponse)

public:
    static constexpr bool kErrorOnWire = false;

    UserIntercomSummariesResponse() = default;
    UserIntercomSummariesResponse(int requestId, const QList<UserIntercomSummary> &userIntercomSummaries)
        : Message(requestId, ResponseError()), m_userIntercomSummaries(userIntercomSummaries)
    {
    }

    const QList<UserIntercomSummary> &userIntercomSummaries() const { return m_userIntercomSummaries; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userIntercomSummaries, UserIntercomSummaryGroups))

private:
    UserIntercomSummaryList m_userIntercomSummaries;
};

} // namespace client_server_protocol
