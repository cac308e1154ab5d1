#pragma once

#include "EntityType.h"

namespace storage_impl {

class PreparedStatementPool;

// Hands out entity ids per kind from ID_COUNTER: 1, 2, 3, ... and never one twice.
class EntityIdCounterDaoImpl
{
public:
    explicit EntityIdCounterDaoImpl(PreparedStatementPool *pool);

    qint64 nextEntityId(const EntityType &entityType);

private:
    PreparedStatementPool *m_pool;
};

} // namespace storage_impl
