#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The checksums over the pictures of the users who share a room with the requesting user
// and over the pictures of all users; no error element travels. Older servers send the
// first checksum only.
class UserPicturesChecksumResponse : public Message<UserPicturesChecksumResponse, Response>
{
    OMBRIX_MESSAGE(UserPicturesChecksumResponse)

public:
    static constexpr bool kErrorOnWire = false;

    UserPicturesChecksumResponse() = default;
    UserPicturesChecksumResponse(int requestId, const QByteArray &byMutualRoomsUserPicturesChecksum,
                                 const QByteArray &allUserPicturesChecksum)
        : Message(requestId, ResponseError()),
          m_byMutualRoomsUserPicturesChecksum(byMutualRoomsUserPicturesChecksum),
          m_allUserPicturesChecksum(allUserPicturesChecksum)
    {
    }

    const QByteArray &byMutualRoomsUserPicturesChecksum() const { return m_byMutualRoomsUserPicturesChecksum; }
    const QByteArray &allUserPicturesChecksum() const { return m_allUserPicturesChecksum; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_byMutualRoomsUserPicturesChecksum, ByteArray),
        OMBRIX_FIELD(m_allUserPicturesChecksum, ByteArray).whenMore())

private:
    QByteArray m_byMutualRoomsUserPicturesChecksum;
    QByteArray m_allUserPicturesChecksum;
};

} // namespace client_server_protocol
