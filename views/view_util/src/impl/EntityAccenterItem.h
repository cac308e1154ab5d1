#pragma once

#include "EntityType.h"

#include <QObject>

// One registered accenter of an entity; it tells its registry when the accenter goes.
class EntityAccenterItem : public QObject
{
    Q_OBJECT

public:
    EntityAccenterItem(EntityType entityType, qint64 entityId, QObject *accenter);

    EntityType entityType() const { return m_entityType; }
    qint64 entityId() const { return m_entityId; }
    QObject *accenter() const { return m_accenter; }

signals:
    void entityAccenterDestroyed();

private slots:
    void onEntityAccenterDestroyed();

private:
    EntityType m_entityType;
    qint64 m_entityId;
    QObject *m_accenter;
};
