#pragma once

#include "UserPictureProperties.h"
#include "core/Message.h"

namespace client_server_protocol {

// Stores a user's new picture; empty picture data removes the picture.
class SetUserPictureRequest : public Message<SetUserPictureRequest, Request>
{
    OMBRIX_MESSAGE(SetUserPictureRequest)

public:
    // The debug text has neither a null entry nor the request id.
    static constexpr unsigned kDebugHead = DebugHead::None;

    SetUserPictureRequest() = default;
    SetUserPictureRequest(int requestId, qint64 userId, const QByteArray &userPictureData,
                          const UserPictureProperties &userPictureProperties)
        : Message(requestId), m_userId(userId), m_userPictureData(userPictureData),
          m_userPictureProperties(userPictureProperties)
    {
    }

    qint64 userId() const { return m_userId; }
    const QByteArray &userPictureData() const { return m_userPictureData; }
    const UserPictureProperties &userPictureProperties() const { return m_userPictureProperties; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_userPictureData, ByteArray).bySize().withLabel("m_userPictureData.size()"),
        OMBRIX_FIELD(m_userPictureProperties, ByteForm<UserPictureProperties>)
            .withLabel("m_userPictureProperties.toString()"))

private:
    qint64 m_userId = 0;
    QByteArray m_userPictureData;
    UserPictureProperties m_userPictureProperties;
};

// The server's answer to a SetUserPictureRequest: only its ResponseError.
class SetUserPictureResponse : public Message<SetUserPictureResponse, Response>
{
    OMBRIX_MESSAGE(SetUserPictureResponse)

public:
    using Message::Message;
    SetUserPictureResponse() = default;
};

} // namespace client_server_protocol
