#pragma once

#include "EntityType.h"

#include <QObject>
#include <QPointer>

class EntityAccents;
class QWidget;

// Puts an overlay over its widget while the widget's entity is accented; a child of
// the widget.
class EntityAccentWatcher : public QObject
{
    Q_OBJECT

public:
    EntityAccentWatcher(EntityType entityType, qint64 entityId, EntityAccents *entityAccents, QWidget *widget);

    EntityType entityType() const { return m_entityType; }
    qint64 entityId() const { return m_entityId; }

private slots:
    void onEntityAccentChanged(EntityType entityType, qint64 entityId);

private:
    EntityType m_entityType;
    qint64 m_entityId;
    EntityAccents *m_entityAccents;
    QPointer<QWidget> m_widget;
};
