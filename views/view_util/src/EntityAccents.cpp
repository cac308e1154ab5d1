/*
 * Keeps a list of live accenters and derives an entity's accented state by scanning it, so no
 * separate flag can drift out of step. Registering appends an item, and the item's
 * entityAccenterDestroyed signal leads to its removal. Both paths compare the state before and
 * after the change and emit only on a difference. The ids of edited messages form a second,
 * independent list that follows the same rule of signalling real changes only.
 */
#include "EntityAccents.h"

#include "ViewContext.h"
#include "impl/EntityAccentOverlay.h"
#include "impl/EntityAccentWatcher.h"
#include "impl/EntityAccenterItem.h"
#include "prime/StringUtil.h"

#include <QWidget>

namespace {

const QString &instanceName()
{
    // Built once and used for both the lookup and the naming in instance(), so the two always
    // agree.
    static const QString name = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("EntityAccents::instance"));
    return name;
}

} // namespace

EntityAccents *EntityAccents::instance(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<EntityAccents *>(instanceName(), Qt::FindDirectChildrenOnly))
        return found;
    auto *created = new EntityAccents(viewContext);
    // The next call finds the registry by this name; without it every call would create another
    // one.
    created->setObjectName(instanceName());
    return created;
}

EntityAccents::EntityAccents(ViewContext *viewContext)
    : QObject(viewContext)
    , m_viewContext(viewContext)
{
}

EntityAccents::~EntityAccents()
{
    // The items are created without a parent being passed, so the registry deletes them itself.
    // Items already handed to deleteLater() have left the list and are not deleted twice.
    qDeleteAll(m_accenterItems);
}

void EntityAccents::registerEntityAccenter(EntityType entityType, qint64 entityId, QObject *accenter)
{
    for (const EntityAccenterItem *item : std::as_const(m_accenterItems)) {
        if (item->accenter() == accenter)
            return;
    }
    // Must be read before the append. A second accenter for the same entity finds true before and
    // after, so nothing is emitted.
    const bool wasAccented = isEntityAccented(entityType, entityId);
    auto *item = new EntityAccenterItem(entityType, entityId, accenter);
    m_accenterItems.append(item);
    connect(item, &EntityAccenterItem::entityAccenterDestroyed, this, &EntityAccents::onEntityAccenterDestroyed);
    if (isEntityAccented(entityType, entityId) != wasAccented)
        emit entityAccentChanged(entityType, entityId);
}

void EntityAccents::onEntityAccenterDestroyed()
{
    auto *item = qobject_cast<EntityAccenterItem *>(sender());
    if (!item)
        return;
    // Copied out first, because the entity is still needed for the comparison and the signal once
    // the item has left the list.
    const EntityType entityType = item->entityType();
    const qint64 entityId = item->entityId();
    const bool wasAccented = isEntityAccented(entityType, entityId);
    m_accenterItems.removeAll(item);
    // The item is the sender of the signal being handled, so it must outlive this slot; deleting
    // it directly would destroy it in the middle of its own emission.
    item->deleteLater();
    if (isEntityAccented(entityType, entityId) != wasAccented)
        emit entityAccentChanged(entityType, entityId);
}

void EntityAccents::registerAccentedWidget(EntityType entityType, qint64 entityId, QWidget *widget)
{
    if (widget->findChild<EntityAccentWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new EntityAccentWatcher(entityType, entityId, this, widget);
}

bool EntityAccents::isEntityAccented(EntityType entityType, qint64 entityId) const
{
    for (const EntityAccenterItem *item : m_accenterItems) {
        if (item->entityType() == entityType && item->entityId() == entityId)
            return true;
    }
    return false;
}

void EntityAccents::setTextMessageEditing(qint64 textMessageId, bool isEditing)
{
    // A changed list size shows that the call had an effect: starting twice, or stopping an edit
    // that never started, leaves it equal and emits nothing.
    const qsizetype before = m_editingTextMessageIds.size();
    if (isEditing) {
        if (!m_editingTextMessageIds.contains(textMessageId))
            m_editingTextMessageIds.append(textMessageId);
    } else {
        m_editingTextMessageIds.removeAll(textMessageId);
    }
    if (m_editingTextMessageIds.size() != before)
        emit textMessageEditingChanged(textMessageId);
}

bool EntityAccents::isTextMessageEditing(qint64 textMessageId) const
{
    return m_editingTextMessageIds.contains(textMessageId);
}
