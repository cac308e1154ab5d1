#pragma once

#include "PermissionWatcher.h"

// Whether the requester may use a room's intercom at all: the intercom is not denied and
// at least one of its switches or meeting recording is not denied.
class CanUseIntercomPermissionWatcher : public PermissionWatcher
{
    Q_OBJECT

public:
    CanUseIntercomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 roomId() const { return m_roomId; }

private:
    qint64 m_roomId;
};
