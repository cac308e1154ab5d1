#pragma once

#include "EntityIdToLastModifiedMap.h"
#include "prime/FlatSet.h"

namespace controller_impl {

// The ids that the client must delete and those it must fetch so that its map equals
// the server's.
class EntityIdToLastModifiedMapDiff
{
public:
    EntityIdToLastModifiedMapDiff(const EntityIdToLastModifiedMap &localMap,
                                  const EntityIdToLastModifiedMap &serverMap);

    const FlatSet<qint64> &entityIdsToDeleteOnClient() const { return m_entityIdsToDeleteOnClient; }
    const FlatSet<qint64> &entityIdsToRequestFromServer() const { return m_entityIdsToRequestFromServer; }

private:
    FlatSet<qint64> m_entityIdsToDeleteOnClient;
    FlatSet<qint64> m_entityIdsToRequestFromServer;
};

} // namespace controller_impl
