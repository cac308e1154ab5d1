/*
 * Carries a new issue type for a text message and records whether the number that arrived belongs
 * to the enumeration. The base reader fills the fields, then fromArgs goes back to the raw list
 * for that check.
 */
#pragma once

#include "IssueType.h"
#include "core/Message.h"
#include "text_message/update/EnumerationNumberCheck.h"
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
    // False when the wire held a number outside the enumeration, read as its fallback.
    bool isIssueTypeKnown() const { return m_isIssueTypeKnown; }

    // The request id is element 0, so the text message id is element 1 and the type element 2. The
    // check in fromArgs relies on that 2; a field put before the type shifts it.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_issueType, Enum<IssueType>).byName())

    static SetIssueTypeRequest fromArgs(const ArgList &args)
    {
        SetIssueTypeRequest message = Message::fromArgs(args);
        // A message that failed to read keeps the flag at true, so test isNull before trusting
        // isIssueTypeKnown.
        if (!message.isNull())
            message.m_isIssueTypeKnown = isEnumerationNumber<IssueType>(args, 2);
        return message;
    }

private:
    qint64 m_textMessageId = -1;
    bool m_isIssueTypeKnown = true;
    IssueType m_issueType = IssueType::Task;
};

OMBRIX_OUTCOME_RESPONSE(SetIssueTypeResponse)

} // namespace client_server_protocol
