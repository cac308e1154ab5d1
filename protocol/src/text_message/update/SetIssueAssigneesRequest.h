/*
 * Carries a text message id and the user ids to assign to it, and declares the matching reply.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Sets the complete set of users assigned to an issue.
class SetIssueAssigneesRequest : public Message<SetIssueAssigneesRequest, Request>
{
    OMBRIX_MESSAGE(SetIssueAssigneesRequest)

public:
    SetIssueAssigneesRequest() = default;
    // The set is the end state, not a change: with users 3 and 5 assigned, adding user 7 takes a
    // request with 3, 5 and 7.
    SetIssueAssigneesRequest(int requestId, qint64 textMessageId, const FlatSet<qint64> &issueAssigneesUserIds)
        : Message(requestId), m_textMessageId(textMessageId), m_issueAssigneesUserIds(issueAssigneesUserIds)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    const FlatSet<qint64> &issueAssigneesUserIds() const { return m_issueAssigneesUserIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_issueAssigneesUserIds, IdSet))

private:
    // Starts at 0, while SetIssueTypeRequest and others start at -1, so no single value marks an
    // unset id across these requests.
    qint64 m_textMessageId = 0;
    FlatSet<qint64> m_issueAssigneesUserIds;
};

OMBRIX_OUTCOME_RESPONSE(SetIssueAssigneesResponse)

} // namespace client_server_protocol
