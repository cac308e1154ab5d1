#pragma once

#include "GlobalPermissions.h"
#include "PermissionStateChain.h"

#include <QList>

// Levels of global permissions, the most general first, resolved key by key. No level
// is restricting.
class GlobalPermissionsChain
{
public:
    GlobalPermissionsChain() = default;

    void append(const GlobalPermissions &permissions);

    PermissionStateChain chain(GlobalPermissionKey key) const;

#define OMBRIX_X(keyNumber, Name, accessor) \
    PermissionStateChain accessor() const { return chain(GlobalPermissionKey::Name); }
    OMBRIX_GLOBAL_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X

    // Every key's derivative state; all Inherited for an empty chain.
    GlobalPermissions derivative() const;

    const QList<GlobalPermissions> &levels() const { return m_levels; }

private:
    QList<GlobalPermissions> m_levels;
};
