#pragma once

#include "IssueStatus.h"
#include "core/Message.h"
#include "text_message/update/EnumerationNumberCheck.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Sets the status of an issue, e.g. when its note moves to another column of the task board.
class SetIssueStatusRequest : public Message<SetIssueStatusRequest, Request>
{
    OMBRIX_MESSAGE(SetIssueStatusRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetIssueStatusRequest() = default;
    SetIssueStatusRequest(int requestId, qint64 textMessageId, const IssueStatus &issueStatus)
        : Message(requestId), m_textMessageId(textMessageId), m_issueStatus(issueStatus)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    IssueStatus issueStatus() const { return m_issueStatus; }
    // False when the wire held a number outside the enumeration, read as its fallback.
    bool isIssueStatusKnown() const { return m_isIssueStatusKnown; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_issueStatus, Enum<IssueStatus>).byName())

    static SetIssueStatusRequest fromArgs(const ArgList &args)
    {
        SetIssueStatusRequest message = Message::fromArgs(args);
        if (!message.isNull())
            message.m_isIssueStatusKnown = isEnumerationNumber<IssueStatus>(args, 2);
        return message;
    }

private:
    qint64 m_textMessageId = -1;
    bool m_isIssueStatusKnown = true;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
};

OMBRIX_OUTCOME_RESPONSE(SetIssueStatusResponse)

} // namespace client_server_protocol
