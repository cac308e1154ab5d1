#pragma once

#include <QString>

// The global permissions in key order: X(key number, enumerator, accessor name). The
// accessor name is also the member name of GlobalPermissions without its "m_" prefix and
// the name of the per-key accessors of GlobalPermissions and GlobalPermissionsChain.
#define OMBRIX_GLOBAL_PERMISSION_KEYS(X)                                                   \
    X(1, CanCreatePrivateRoom, canCreatePrivateRoom)                                       \
    X(2, CanCreatePublicRoom, canCreatePublicRoom)                                         \
    X(3, CanSeeOtherUsersPropertiesPersonalDetails, canSeeOtherUsersPropertiesPersonalDetails) \
    X(4, CanChangePassword, canChangePassword)                                             \
    X(5, UiCanSeeTaskBoard, uiCanSeeTaskBoard)                                             \
    X(6, UiCanSeeMeetingBoard, uiCanSeeMeetingBoard)                                       \
    X(7, CanRenewWebApiAccessToken, canRenewWebApiAccessToken)

// Names one global permission; the number is its key in the byte form of GlobalPermissions.
class GlobalPermissionKey
{
public:
    enum Value : quint16 {
#define OMBRIX_X(keyNumber, Name, accessor) Name = keyNumber,
        OMBRIX_GLOBAL_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
    };

    // Keys run from 1 to Count without gaps.
    static constexpr int Count = 7;

    GlobalPermissionKey(Value value) : m_value(value) {}

    Value value() const { return m_value; }
    QString name() const;

    friend bool operator==(GlobalPermissionKey a, GlobalPermissionKey b) { return a.m_value == b.m_value; }
    friend bool operator!=(GlobalPermissionKey a, GlobalPermissionKey b) { return a.m_value != b.m_value; }
    friend bool operator<(GlobalPermissionKey a, GlobalPermissionKey b) { return a.m_value < b.m_value; }

private:
    Value m_value;
};
