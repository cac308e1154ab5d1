/*
 * Adds or removes the overlay on one widget when the accent of its entity changes. It keeps no
 * flag of its own: the overlay child's existence is the state, so a repeated signal changes
 * nothing.
 */
#include "impl/EntityAccentWatcher.h"

#include "EntityAccents.h"
#include "impl/EntityAccentOverlay.h"

#include <QWidget>

EntityAccentWatcher::EntityAccentWatcher(EntityType entityType, qint64 entityId, EntityAccents *entityAccents,
                                         QWidget *widget)
    : QObject(widget)
    , m_entityType(entityType)
    , m_entityId(entityId)
    , m_entityAccents(entityAccents)
    , m_widget(widget)
{
    connect(m_entityAccents, &EntityAccents::entityAccentChanged, this, &EntityAccentWatcher::onEntityAccentChanged);
}

void EntityAccentWatcher::onEntityAccentChanged(EntityType entityType, qint64 entityId)
{
    if (!m_widget || entityType != m_entityType || entityId != m_entityId)
        return;
    // The signal names only the entity, so the current state is asked for here.
    const bool isAccented = m_entityAccents->isEntityAccented(entityType, entityId);
    // Limited to direct children, because a nested widget may carry an overlay for a different
    // entity.
    auto *overlay = m_widget->findChild<EntityAccentOverlay *>(QString(), Qt::FindDirectChildrenOnly);
    // The widget becomes the overlay's parent and deletes it if it is still there at the end.
    if (isAccented && !overlay)
        new EntityAccentOverlay(m_widget);
    else if (!isAccented && overlay)
        delete overlay;
}
