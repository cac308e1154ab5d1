#pragma once

class QAbstractSocket;

namespace ombrix_server_impl {

// Ends the connection at once and so that the peer sees the end: the system resets it
// rather than keeping unsent bytes (and the end behind them) for a peer that takes
// nothing. What the socket still holds is dropped.
void cutSocket(QAbstractSocket *socket);

} // namespace ombrix_server_impl
