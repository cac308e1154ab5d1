/*
 * Sets SO_LINGER with a zero timeout while the descriptor is still open, since the abort after it
 * closes it; without a descriptor only the abort runs.
 */
#include "impl/SocketCut.h"

#include <QAbstractSocket>

#include <sys/socket.h>

namespace ombrix_server_impl {

void cutSocket(QAbstractSocket *socket)
{
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor >= 0) {
        const linger resetOnClose{1, 0};
        ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
    }
    socket->abort();
}

} // namespace ombrix_server_impl
