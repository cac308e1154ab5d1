#pragma once

#include "UserPicture.h"
#include "core/Message.h"

namespace client_server_protocol {

// A user's picture, or why none comes; no error element travels.
class UserPictureResponse : public Message<UserPictureResponse, Response>
{
    OMBRIX_MESSAGE(UserPictureResponse)

public:
    static constexpr bool kErrorOnWire = false;

    enum Status : signed char {
        StatusNotFound = 0,
        StatusNotModified = 1,
        CreatedOrUpdated = 2,
    };

    UserPictureResponse() = default;
    UserPictureResponse(int requestId, Status status, qint64 userId, const UserPicture &userPicture)
        : Message(requestId, ResponseError()), m_status(status), m_userId(userId), m_userPicture(userPicture)
    {
    }

    Status status() const { return m_status; }
    qint64 userId() const { return m_userId; }
    const UserPicture &userPicture() const { return m_userPicture; }

    // 0, 1 and 2 as they are; any other value is logged and gives StatusNotModified.
    static Status castToStatus(signed char statusValue);
    static QString displayName(Status status);

    ArgList toArgs() const override;
    // The status byte is checked only once the picture has been read.
    static UserPictureResponse fromArgs(const ArgList &args);
    QString toString() const override;

private:
    Status m_status = StatusNotModified;
    qint64 m_userId = 0;
    UserPicture m_userPicture;
};

} // namespace client_server_protocol
