/*
 * Keeps the levels and their restricting flags in two parallel lists and builds the chain of a key
 * on demand by walking both.
 */
#include "RoomPermissionsChain.h"

void RoomPermissionsChain::append(const RoomPermissions &permissions, bool isRestricting)
{
    // Both lists grow together here; chain() pairs them by index and relies on equal lengths.
    m_levels.append(permissions);
    m_isRestrictingFlags.append(isRestricting);
}

PermissionStateChain RoomPermissionsChain::chain(RoomPermissionKey key) const
{
    PermissionStateChain result;
    for (qsizetype i = 0; i < m_levels.size(); ++i)
        result.append(m_levels.at(i).state(key), m_isRestrictingFlags.at(i));
    return result;
}

RoomPermissions RoomPermissionsChain::derivative() const
{
    RoomPermissions result;
#define OMBRIX_X(keyNumber, Name, accessor) \
    result.setState(RoomPermissionKey::Name, accessor().derivativeState());
    OMBRIX_ROOM_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
    return result;
}
