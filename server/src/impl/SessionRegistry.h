#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>

namespace ombrix_server_impl {

class ClientConnection;

// The logged-in sessions, by the hash of their session id (as datagrams name them) and
// by user.
class SessionRegistry
{
public:
    void add(ClientConnection *connection);
    // Forgets the connection's session; false when it was not registered.
    bool remove(ClientConnection *connection);
    void clear();

    // The session of the hash while it is logged in; null otherwise.
    ClientConnection *byHash(const QByteArray &userSessionIdHash) const;
    QList<ClientConnection *> sessionsOf(qint64 userId) const { return m_byUser.value(userId); }
    bool hasSessions(qint64 userId) const { return m_byUser.contains(userId); }
    // The users with at least one session.
    FlatSet<qint64> userIds() const;

private:
    QHash<QByteArray, QPointer<ClientConnection>> m_byHash;
    QHash<qint64, QList<ClientConnection *>> m_byUser;
};

} // namespace ombrix_server_impl
