/*
 * Turns one user or a list of users into bytes and back.
 */
#pragma once

#include "User.h"

#include <QByteArray>
#include <QList>

namespace client_server_protocol_impl {

// Users inside message arguments.
class UserSerializer
{
public:
    UserSerializer() = delete;

    static QByteArray toByteArray(const User &user);
    static bool fromByteArray(const QByteArray &bytes, User *user);
    static QByteArray toByteArray(const QList<User> &users);
    // Chosen over the single-user reader by the type of the pointer, so a bare nullptr as target
    // would be ambiguous.
    static bool fromByteArray(const QByteArray &bytes, QList<User> *users);
};

} // namespace client_server_protocol_impl
