/*
 * Reports the outcome of an update as an error and a text message id. The two shorter constructors
 * fill in the part they lack and pass on to the full one.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The id of the changed text message; -1 when none was changed.
class UpdateTextMessageResponse : public Message<UpdateTextMessageResponse, Response>
{
    OMBRIX_MESSAGE(UpdateTextMessageResponse)

public:
    UpdateTextMessageResponse() = default;
    // Nothing ties the error to the id here: a caller can pass both, so a reader should look at
    // the error first.
    UpdateTextMessageResponse(int requestId, const ResponseError &error, qint64 updatedTextMessageId)
        : Message(requestId, error), m_updatedTextMessageId(updatedTextMessageId)
    {
    }
    UpdateTextMessageResponse(int requestId, const ResponseError &error)
        : UpdateTextMessageResponse(requestId, error, -1)
    {
    }
    UpdateTextMessageResponse(int requestId, qint64 updatedTextMessageId)
        : UpdateTextMessageResponse(requestId, ResponseError(), updatedTextMessageId)
    {
    }

    qint64 updatedTextMessageId() const { return m_updatedTextMessageId; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_updatedTextMessageId, Int64))

private:
    qint64 m_updatedTextMessageId = -1;
};

} // namespace client_server_protocol
