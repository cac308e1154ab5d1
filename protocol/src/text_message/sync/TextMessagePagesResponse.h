/*
 * Answers TextMessagePagesRequest with a list of pages, and repeats the room id so that the answer
 * can be matched to its room.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The pages of one room's text messages: id bounds and checksum of each. Carries no
// ResponseError.
class TextMessagePagesResponse : public Message<TextMessagePagesResponse, Response>
{
    OMBRIX_MESSAGE(TextMessagePagesResponse)

public:
    static constexpr bool kErrorOnWire = false;

    TextMessagePagesResponse() = default;
    TextMessagePagesResponse(int requestId, qint64 roomId, const EntityPageList &textMessagePages)
        : Message(requestId, ResponseError()), m_roomId(roomId), m_textMessagePages(textMessagePages)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const EntityPageList &textMessagePages() const { return m_textMessagePages; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_textMessagePages, EntityPageListElement))

private:
    // A default-constructed response reports room -1, whereas the request starts with 0, so a test
    // for an unset room has to differ between the two.
    qint64 m_roomId = -1;
    EntityPageList m_textMessagePages;
};

} // namespace client_server_protocol
