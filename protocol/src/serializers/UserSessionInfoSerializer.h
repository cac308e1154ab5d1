/*
 * Turns one session record or a list of them into bytes and back, through overloads picked by the
 * argument type.
 */
#pragma once

#include "UserSessionInfo.h"
#include "UserSessionInfoList.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// User session records inside message arguments.
class UserSessionInfoSerializer
{
public:
    UserSessionInfoSerializer() = delete;

    static QByteArray toByteArray(const UserSessionInfo &userSessionInfo);
    // The result comes back through the pointer, the success of the read through the bool.
    static bool fromByteArray(const QByteArray &bytes, UserSessionInfo *userSessionInfo);
    static QByteArray toByteArray(const UserSessionInfoList &userSessionInfos);
    static bool fromByteArray(const QByteArray &bytes, UserSessionInfoList *userSessionInfos);
};

} // namespace client_server_protocol_impl
