/*
 * Reports the result of creating a text message as either an error or a new id. The two short
 * constructors delegate to the three-argument one, so an error and an id are always set together.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The id that the server gave a new text message; -1 when none was created.
class CreateTextMessageResponse : public Message<CreateTextMessageResponse, Response>
{
    OMBRIX_MESSAGE(CreateTextMessageResponse)

public:
    CreateTextMessageResponse() = default;
    CreateTextMessageResponse(int requestId, const ResponseError &error, qint64 createdTextMessageId)
        : Message(requestId, error), m_createdTextMessageId(createdTextMessageId)
    {
    }
    // A failure gets the id -1, the value that a default-constructed response holds too.
    CreateTextMessageResponse(int requestId, const ResponseError &error)
        : CreateTextMessageResponse(requestId, error, -1)
    {
    }
    CreateTextMessageResponse(int requestId, qint64 createdTextMessageId)
        : CreateTextMessageResponse(requestId, ResponseError(), createdTextMessageId)
    {
    }

    qint64 createdTextMessageId() const { return m_createdTextMessageId; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_createdTextMessageId, Int64))

private:
    qint64 m_createdTextMessageId = -1;
};

} // namespace client_server_protocol
