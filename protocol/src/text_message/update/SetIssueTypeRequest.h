#pragma once

#include "IssueType.h"
#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Sets the issue type of a text message.
class SetIssueTypeRequest : public Message<SetIssueTypeRequest, Request>
{
    OMBRIX_MESSAGE(SetIssueTypeRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetIssueTypeRequest() = default;
    SetIssueTypeRequest(int requestId, qint64 textMessageId, const IssueType &issueType)
        : Message(requestId), m_textMessageId(textMessageId), m_issueType(issueType)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    IssueType issueType() const { return m_issueType; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_issueType, Enum<IssueType>).byName())

private:
    qint64 m_textMessageId = -1;
    IssueType m_issueType = IssueType::Task;
};

OMBRIX_OUTCOME_RESPONSE(SetIssueTypeResponse)

} // namespace client_server_protocol
