#pragma once

#include "TcpConnectionError.h"

#include <QList>
#include <QString>

namespace user_login_dialog_impl {

// Why a connection attempt failed, for the user: the cause named by the attempt's last
// error, with what to do about it.
class ConnectionFailureReason
{
public:
    ConnectionFailureReason() = delete;

    // `errors` are the attempt's errors, oldest first; without any the server did not
    // answer in time. `server` is where the attempt went when no error names it.
    static QString text(const QList<TcpConnectionError> &errors, const HostPort &server);
};

} // namespace user_login_dialog_impl
