#include "impl/ConnectionGate.h"

namespace ombrix_server_impl {

bool ConnectionGate::admit(const QHostAddress &address)
{
    if (m_open >= m_maxConnections || m_pendingByAddress.value(address) >= m_maxPendingPerAddress) {
        ++m_refused;
        return false;
    }
    ++m_open;
    ++m_pendingByAddress[address];
    return true;
}

void ConnectionGate::loggedIn(const QHostAddress &address)
{
    const auto it = m_pendingByAddress.find(address);
    if (it == m_pendingByAddress.end())
        return;
    if (--*it <= 0)
        m_pendingByAddress.erase(it);
}

void ConnectionGate::ended(const QHostAddress &address, bool wasLoggedIn)
{
    if (m_open > 0)
        --m_open;
    if (!wasLoggedIn)
        loggedIn(address);
}

int ConnectionGate::takeRefusedCount()
{
    const int refused = m_refused;
    m_refused = 0;
    return refused;
}

} // namespace ombrix_server_impl
