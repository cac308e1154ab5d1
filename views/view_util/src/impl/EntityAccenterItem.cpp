/*
 * Remembers which object accents an entity and passes on that object's destruction as a signal of
 * its own.
 */
#include "impl/EntityAccenterItem.h"

// The item has no parent and outlives its accenter, so its creator must delete it.
EntityAccenterItem::EntityAccenterItem(EntityType entityType, qint64 entityId, QObject *accenter)
    : QObject(nullptr)
    , m_entityType(entityType)
    , m_entityId(entityId)
    , m_accenter(accenter)
{
    connect(accenter, &QObject::destroyed, this, &EntityAccenterItem::onEntityAccenterDestroyed);
}

void EntityAccenterItem::onEntityAccenterDestroyed()
{
    // Cleared before the signal, so that receivers find null instead of a dying object.
    m_accenter = nullptr;
    emit entityAccenterDestroyed();
}
