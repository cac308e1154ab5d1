/*
 * Carries a user id and the modification time against which the picture is compared;
 * UserPictureResponse has StatusNotModified for the unchanged case.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for a user's picture unless it is unchanged since the given time.
class UserPictureRequest : public Message<UserPictureRequest, Request>
{
    OMBRIX_MESSAGE(UserPictureRequest)

public:
    UserPictureRequest() = default;
    // Both values are qint64, so the compiler accepts them swapped: the user id comes first, then
    // the time in UTC milliseconds.
    UserPictureRequest(int requestId, qint64 userId, qint64 userPictureLastModifiedUtcMillis)
        : Message(requestId), m_userId(userId), m_userPictureLastModifiedUtcMillis(userPictureLastModifiedUtcMillis)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 userPictureLastModifiedUtcMillis() const { return m_userPictureLastModifiedUtcMillis; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_userPictureLastModifiedUtcMillis, Int64))

private:
    qint64 m_userId = 0;
    qint64 m_userPictureLastModifiedUtcMillis = 0;
};

} // namespace client_server_protocol
