/*
 * Walks both maps side by side in ascending id order and sorts each id into delete, request or
 * leave alone. Local {1:10, 2:20, 4:40} against server {2:21, 3:30, 4:40} deletes 1 and requests 2
 * and 3.
 */
#include "impl/EntityIdToLastModifiedMapDiff.h"

namespace controller_impl {

EntityIdToLastModifiedMapDiff::EntityIdToLastModifiedMapDiff(const EntityIdToLastModifiedMap &localMap,
                                                             const EntityIdToLastModifiedMap &serverMap)
{
    QList<qint64> toDelete;
    QList<qint64> toRequest;
    auto local = localMap.cbegin();
    auto server = serverMap.cbegin();
    while (local != localMap.cend() || server != serverMap.cend()) {
        if (local == localMap.cend() || (server != serverMap.cend() && server.key() < local.key())) {
            toRequest.append(server.key());
            ++server;
        } else if (server == serverMap.cend() || local.key() < server.key()) {
            toDelete.append(local.key());
            ++local;
        } else {
            // Any difference counts, even a newer local time: the server's copy wins.
            if (local.value() != server.value())
                toRequest.append(server.key());
            ++local;
            ++server;
        }
    }
    m_entityIdsToDeleteOnClient = FlatSet<qint64>(toDelete);
    m_entityIdsToRequestFromServer = FlatSet<qint64>(toRequest);
}

} // namespace controller_impl
