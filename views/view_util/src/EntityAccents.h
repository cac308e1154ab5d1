#pragma once

#include "EntityType.h"

#include <QList>
#include <QObject>

class EntityAccenterItem;
class ViewContext;
class QWidget;

// The profile's registry of accented entities: an entity is accented while at least one
// object that works on it (a menu, a dialog, a running action) lives; widgets that show
// the entity get a dotted rectangle over them meanwhile. It also holds the ids of the
// messages a composer is editing.
class EntityAccents : public QObject
{
    Q_OBJECT

public:
    // The context's registry, created as its child on first use.
    static EntityAccents *instance(ViewContext *viewContext);

    EntityAccents(ViewContext *viewContext);
    ~EntityAccents() override;

    // For the rest of the accenter's life; an accenter already registered, for whatever
    // entity, is ignored. The accent ends only when the accenter is destroyed.
    void registerEntityAccenter(EntityType entityType, qint64 entityId, QObject *accenter);
    // The widget follows the entity from its next change of state on; a widget that
    // follows one already is left as it is.
    void registerAccentedWidget(EntityType entityType, qint64 entityId, QWidget *widget);
    bool isEntityAccented(EntityType entityType, qint64 entityId) const;

    void setTextMessageEditing(qint64 textMessageId, bool isEditing);
    bool isTextMessageEditing(qint64 textMessageId) const;

signals:
    // Only when the entity's accented state flips.
    void entityAccentChanged(EntityType entityType, qint64 entityId);
    void textMessageEditingChanged(qint64 textMessageId);

private slots:
    void onEntityAccenterDestroyed();

private:
    ViewContext *m_viewContext;
    QList<EntityAccenterItem *> m_accenterItems;
    QList<qint64> m_editingTextMessageIds;
};
