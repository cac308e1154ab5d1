#pragma once

#include "OmbrixServerHealth.h"

#include <QByteArray>

namespace client_server_protocol {

// Server health samples inside message arguments. The reader fails silently.
class ServerHealthSerializer
{
public:
    ServerHealthSerializer() = delete;

    static QByteArray toByteArray(const OmbrixServerHealth &health);
    static bool fromByteArray(const QByteArray &bytes, OmbrixServerHealth *health);
};

} // namespace client_server_protocol
