/*
 * Answers with a map from attachment id to last-modified time, and repeats the room and range that
 * were asked for. The repeated values let a receiver interpret the map without looking up the
 * request.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The last-modified time of every attachment of a room within the asked range. Carries
// no ResponseError.
class AttachmentIdToLastModifiedResponse : public Message<AttachmentIdToLastModifiedResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentIdToLastModifiedResponse)

public:
    // No error element stands between the request id and the room, so changing this on one side
    // only would shift the elements the other side reads.
    static constexpr bool kErrorOnWire = false;

    AttachmentIdToLastModifiedResponse() = default;
    AttachmentIdToLastModifiedResponse(int requestId, qint64 roomId, const EntityIdRange &requestedAttachmentIdRange,
                                       const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap)
        : Message(requestId, ResponseError()), m_roomId(roomId),
          m_requestedAttachmentIdRange(requestedAttachmentIdRange),
          m_attachmentIdToLastModifiedMap(attachmentIdToLastModifiedMap)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &requestedAttachmentIdRange() const { return m_requestedAttachmentIdRange; }
    const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap() const { return m_attachmentIdToLastModifiedMap; }

    // The range gives absence a meaning: if 10 to 20 was asked for and 15 is not in the map, the
    // answer has no time for 15, while 30 was simply not asked about.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_requestedAttachmentIdRange, IdRangeElements),
        OMBRIX_FIELD(m_attachmentIdToLastModifiedMap, IdToLastModifiedElement))

private:
    qint64 m_roomId = 0;
    EntityIdRange m_requestedAttachmentIdRange;
    EntityIdToLastModifiedMap m_attachmentIdToLastModifiedMap;
};

} // namespace client_server_protocol
