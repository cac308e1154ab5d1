/*
 * Finds client connections by session id hash or by user; add() and remove() update both maps
 * together. A user may have several sessions, and removing the last one also removes the user's
 * key, which hasSessions() and userIds() rely on.
 */
#include "impl/SessionRegistry.h"

#include "core/NetworkMessage.h"
#include "impl/ClientConnection.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

void SessionRegistry::add(ClientConnection *connection)
{
    m_byHash.insert(csp::NetworkMessage::userSessionIdHash(connection->userSessionId()), connection);
    m_byUser[connection->userId()].append(connection);
}

bool SessionRegistry::remove(ClientConnection *connection)
{
    // Both keys are worked out again from the connection, so its session id and user id must still
    // be what they were at add().
    const bool wasRegistered = m_byHash.remove(csp::NetworkMessage::userSessionIdHash(connection->userSessionId())) > 0;
    const auto it = m_byUser.find(connection->userId());
    if (it != m_byUser.end()) {
        it->removeOne(connection);
        if (it->isEmpty())
            m_byUser.erase(it);
    }
    return wasRegistered;
}

void SessionRegistry::clear()
{
    m_byHash.clear();
    m_byUser.clear();
}

ClientConnection *SessionRegistry::byHash(const QByteArray &userSessionIdHash) const
{
    // The stored QPointer turns null when the connection object is destroyed, so such a hash gives
    // null just as an unknown one does.
    ClientConnection *connection = m_byHash.value(userSessionIdHash);
    return connection && connection->isLoggedIn() ? connection : nullptr;
}

FlatSet<qint64> SessionRegistry::userIds() const
{
    FlatSet<qint64> ids;
    for (auto it = m_byUser.cbegin(); it != m_byUser.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

} // namespace ombrix_server_impl
