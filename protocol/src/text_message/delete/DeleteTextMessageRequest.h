/*
 * Names one text message to delete by its id, and declares the matching reply, which is generated
 * by a macro.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Deletes a text message.
class DeleteTextMessageRequest : public Message<DeleteTextMessageRequest, Request>
{
    OMBRIX_MESSAGE(DeleteTextMessageRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    DeleteTextMessageRequest() = default;
    DeleteTextMessageRequest(int requestId, qint64 textMessageId) : Message(requestId), m_textMessageId(textMessageId) {}

    qint64 textMessageId() const { return m_textMessageId; }

    // The id is the only field beyond those of the base, and 0 is its value when unset.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_textMessageId, Int64))

private:
    qint64 m_textMessageId = 0;
};

OMBRIX_OUTCOME_RESPONSE(DeleteTextMessageResponse)

} // namespace client_server_protocol
