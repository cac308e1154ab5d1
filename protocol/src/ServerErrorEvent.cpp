#include "ServerErrorEvent.h"

namespace client_server_protocol {

const ServerErrorEvent ServerErrorEvent::PermissionDenied(QStringLiteral("Permission denied."));

} // namespace client_server_protocol
