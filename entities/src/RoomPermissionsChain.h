#pragma once

#include "PermissionStateChain.h"
#include "RoomPermissions.h"

#include <QList>

// Levels of room permissions, the most general first, resolved key by key.
class RoomPermissionsChain
{
public:
    RoomPermissionsChain() = default;

    void append(const RoomPermissions &permissions, bool isRestricting);

    // The chain of one key across the levels, with the restricting rules applied.
    PermissionStateChain chain(RoomPermissionKey key) const;

#define OMBRIX_X(keyNumber, Name, accessor) \
    PermissionStateChain accessor() const { return chain(RoomPermissionKey::Name); }
    OMBRIX_ROOM_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X

    // Every key's derivative state; all Inherited for an empty chain.
    RoomPermissions derivative() const;

    const QList<RoomPermissions> &levels() const { return m_levels; }

private:
    QList<RoomPermissions> m_levels;
    QList<bool> m_isRestrictingFlags;
};
