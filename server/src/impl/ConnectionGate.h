#pragma once

#include <QHash>
#include <QHostAddress>

namespace ombrix_server_impl {

// The caps on connections: how many are open in all, and how many of one address have
// not logged in yet. Each admitted connection is counted from its TCP accept; it leaves
// the count of its address at its login and the total count at its end.
class ConnectionGate
{
public:
    ConnectionGate(int maxConnections, int maxPendingPerAddress)
        : m_maxConnections(maxConnections), m_maxPendingPerAddress(maxPendingPerAddress)
    {
    }

    // Counts the connection in when both caps allow it; false (and counts a refusal)
    // otherwise.
    bool admit(const QHostAddress &address);
    void loggedIn(const QHostAddress &address);
    // An admitted connection ends; wasLoggedIn tells whether loggedIn was called for it.
    void ended(const QHostAddress &address, bool wasLoggedIn);

    int openCount() const { return m_open; }
    int pendingCount(const QHostAddress &address) const { return m_pendingByAddress.value(address); }
    // Refusals since the last call.
    int takeRefusedCount();

private:
    const int m_maxConnections;
    const int m_maxPendingPerAddress;
    int m_open = 0;
    int m_refused = 0;
    QHash<QHostAddress, int> m_pendingByAddress;
};

} // namespace ombrix_server_impl
