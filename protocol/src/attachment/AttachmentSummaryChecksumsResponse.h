#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The server's summary checksum of each room's attachments (SHA-1 over the page
// checksums). Carries no ResponseError.
class AttachmentSummaryChecksumsResponse : public Message<AttachmentSummaryChecksumsResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentSummaryChecksumsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    AttachmentSummaryChecksumsResponse() = default;
    AttachmentSummaryChecksumsResponse(int requestId, const QMap<qint64, QByteArray> &roomIdToChecksumMap)
        : Message(requestId, ResponseError()), m_roomIdToChecksumMap(roomIdToChecksumMap)
    {
    }

    const QMap<qint64, QByteArray> &roomIdToChecksumMap() const { return m_roomIdToChecksumMap; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_roomIdToChecksumMap, IdToChecksumMapElement))

private:
    IdToChecksumMap m_roomIdToChecksumMap;
};

} // namespace client_server_protocol
