/*
 * Answers TextMessageIdToLastModifiedRequest with a map from message id to last-modified time. The
 * room id and the asked range travel back with the map, so a receiver can tell which ids the
 * answer covers without keeping the request.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The last-modified time of every text message of a room within the asked range.
// Carries no ResponseError.
class TextMessageIdToLastModifiedResponse : public Message<TextMessageIdToLastModifiedResponse, Response>
{
    OMBRIX_MESSAGE(TextMessageIdToLastModifiedResponse)

public:
    static constexpr bool kErrorOnWire = false;

    TextMessageIdToLastModifiedResponse() = default;
    TextMessageIdToLastModifiedResponse(int requestId, qint64 roomId, const EntityIdRange &requestedTextMessageIdRange,
                                        const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap)
        : Message(requestId, ResponseError()), m_roomId(roomId),
          m_requestedTextMessageIdRange(requestedTextMessageIdRange),
          m_textMessageIdToLastModifiedMap(textMessageIdToLastModifiedMap)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &requestedTextMessageIdRange() const { return m_requestedTextMessageIdRange; }
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap() const { return m_textMessageIdToLastModifiedMap; }

    // The order here is the order on the wire. The room id and the range use the same elements as
    // in the request, so a change to either encoding concerns both messages.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_requestedTextMessageIdRange, IdRangeElements),
        OMBRIX_FIELD(m_textMessageIdToLastModifiedMap, IdToLastModifiedElement))

private:
    qint64 m_roomId = 0;
    EntityIdRange m_requestedTextMessageIdRange;
    EntityIdToLastModifiedMap m_textMessageIdToLastModifiedMap;
};

} // namespace client_server_protocol
