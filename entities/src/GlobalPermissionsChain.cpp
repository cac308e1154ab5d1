/*
 * Resolves permissions over several levels by building a separate state chain for each key.
 */
#include "GlobalPermissionsChain.h"

void GlobalPermissionsChain::append(const GlobalPermissions &permissions)
{
    m_levels.append(permissions);
}

PermissionStateChain GlobalPermissionsChain::chain(GlobalPermissionKey key) const
{
    PermissionStateChain result;
    // Levels are passed on in the order they were appended, so callers must append the most
    // general first.
    for (const GlobalPermissions &level : m_levels)
        result.append(level.state(key), false);
    return result;
}

GlobalPermissions GlobalPermissionsChain::derivative() const
{
    GlobalPermissions result;
#define OMBRIX_X(keyNumber, Name, accessor) \
    result.setState(GlobalPermissionKey::Name, accessor().derivativeState());
    OMBRIX_GLOBAL_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
    return result;
}
