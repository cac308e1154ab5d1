/*
 * Turns a UserPicture into bytes and back.
 */
#pragma once

#include "UserPicture.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// User pictures inside message arguments.
class UserPictureSerializer
{
public:
    // Deleted because the class holds just static functions and needs no objects.
    UserPictureSerializer() = delete;

    static QByteArray toByteArray(const UserPicture &userPicture);
    static bool fromByteArray(const QByteArray &bytes, UserPicture *userPicture);
};

} // namespace client_server_protocol_impl
