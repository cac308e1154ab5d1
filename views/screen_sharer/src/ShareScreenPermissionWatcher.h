#pragma once

#include "PermissionWatcher.h"

// Whether the requester may share a screen into a room: its final room permissions grant it.
class ShareScreenPermissionWatcher : public PermissionWatcher
{
    Q_OBJECT

public:
    ShareScreenPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};
