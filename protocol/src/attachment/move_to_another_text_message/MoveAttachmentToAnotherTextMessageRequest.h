/*
 * Reassigns one attachment to a different text message, and declares the response that reports the
 * outcome. The request names the attachment and the target only; the message it leaves is not
 * sent.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Moves an attachment to another text message.
class MoveAttachmentToAnotherTextMessageRequest : public Message<MoveAttachmentToAnotherTextMessageRequest, Request>
{
    OMBRIX_MESSAGE(MoveAttachmentToAnotherTextMessageRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    MoveAttachmentToAnotherTextMessageRequest() = default;
    // Both ids are qint64, so the compiler accepts them in the wrong order: to move attachment 5
    // into message 9, pass 5 and then 9.
    MoveAttachmentToAnotherTextMessageRequest(int requestId, qint64 attachmentIdToBeMoved,
                                              qint64 textMessageIdToMoveInto)
        : Message(requestId), m_attachmentIdToBeMoved(attachmentIdToBeMoved),
          m_textMessageIdToMoveInto(textMessageIdToMoveInto)
    {
    }

    qint64 attachmentIdToBeMoved() const { return m_attachmentIdToBeMoved; }
    qint64 textMessageIdToMoveInto() const { return m_textMessageIdToMoveInto; }

    // The attachment precedes the target, as in the constructor.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentIdToBeMoved, Int64),
        OMBRIX_FIELD(m_textMessageIdToMoveInto, Int64))

private:
    qint64 m_attachmentIdToBeMoved = 0;
    qint64 m_textMessageIdToMoveInto = 0;
};

OMBRIX_OUTCOME_RESPONSE(MoveAttachmentToAnotherTextMessageResponse)

} // namespace client_server_protocol
