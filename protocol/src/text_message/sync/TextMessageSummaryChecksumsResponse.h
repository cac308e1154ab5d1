#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The server's summary checksum of each room's text messages (SHA-1 over the page
// checksums). Carries no ResponseError.
class TextMessageSummaryChecksumsResponse : public Message<TextMessageSummaryChecksumsResponse, Response>
{
    OMBRIX_MESSAGE(TextMessageSummaryChecksumsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    TextMessageSummaryChecksumsResponse() = default;
    TextMessageSummaryChecksumsResponse(int requestId, const QMap<qint64, QByteArray> &roomIdToChecksumMap)
        : Message(requestId, ResponseError()), m_roomIdToChecksumMap(roomIdToChecksumMap)
    {
    }

    const QMap<qint64, QByteArray> &roomIdToChecksumMap() const { return m_roomIdToChecksumMap; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_roomIdToChecksumMap, IdToChecksumMapElement))

private:
    IdToChecksumMap m_roomIdToChecksumMap;
};

} // namespace client_server_protocol
