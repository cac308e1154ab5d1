#pragma once

#include "GlobalPermissionKey.h"
#include "PermissionState.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <type_traits>

// One level of the seven global permissions, one state per GlobalPermissionKey.
class GlobalPermissions
{
public:
    GlobalPermissions() = default; // every key Inherited

    // The seven states in key order.
    template <typename... States>
        requires(sizeof...(States) == GlobalPermissionKey::Count
                 && (std::is_convertible_v<States, PermissionState> && ...))
    GlobalPermissions(States... states) : m_states{{PermissionState(states)...}}
    {
    }

#define OMBRIX_X(keyNumber, Name, accessor) \
    PermissionState accessor() const { return m_states[keyNumber - 1]; }
    OMBRIX_GLOBAL_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X

    PermissionState state(GlobalPermissionKey key) const;
    void setState(GlobalPermissionKey key, PermissionState state);

    static const GlobalPermissions &allGranted();
    static const GlobalPermissions &allDenied();

    friend bool operator==(const GlobalPermissions &a, const GlobalPermissions &b) { return a.m_states == b.m_states; }
    friend bool operator!=(const GlobalPermissions &a, const GlobalPermissions &b) { return !(a == b); }

    QString toString() const;

    QByteArray toByteArray() const;
    // Reads the current form or the older one; false, with the target unchanged, when
    // the bytes are neither.
    static bool fromByteArray(const QByteArray &serializedForm, GlobalPermissions *permissions);
    // All Inherited when the bytes are of neither form.
    static GlobalPermissions fromByteArray(const QByteArray &serializedForm);
    // The older form: an ArgList of two Bools, can create private and public rooms.
    static bool tryFromOldByteArrayFormat(const QByteArray &serializedForm, GlobalPermissions *permissions);

private:
    static GlobalPermissions filledWith(PermissionState state);

    std::array<PermissionState, GlobalPermissionKey::Count> m_states{};
};
