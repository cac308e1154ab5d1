/*
 * Wraps one UserPicture in a message based on NetworkMessage, whose constructor takes no request
 * id.
 */
#pragma once

#include "UserPicture.h"
#include "core/Message.h"
#include "serializers/UserPictureSerializer.h"

namespace client_server_protocol {

// Announces a user's new or changed picture.
class UserPictureChangedEvent : public Message<UserPictureChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UserPictureChangedEvent)

public:
    UserPictureChangedEvent() = default;
    explicit UserPictureChangedEvent(const UserPicture &userPicture) : Message(false), m_userPicture(userPicture) {}

    const UserPicture &userPicture() const { return m_userPicture; }

    // UserPictureResponse uses the same UserPictureSerializer, so a change to the byte form of a
    // picture affects both messages.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userPicture, Serialized<UserPicture, client_server_protocol_impl::UserPictureSerializer>))

private:
    UserPicture m_userPicture;
};

} // namespace client_server_protocol
