/*
 * Stores, prints and serialises one permission state per key. The state of key n lives at array
 * index n - 1, a mapping that the look-ups and both directions of the byte form share. Reading
 * tries the older two-flag form first and then the current map of key numbers to state numbers;
 * writing produces only the current form.
 */
#include "GlobalPermissions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include <QDebug>

namespace {

// Guards the array index, since a Value can be cast from a number outside the list: key 0 would
// give index -1.
bool isKnownKey(int key)
{
    return key >= 1 && key <= GlobalPermissionKey::Count;
}

// A flag knows only yes and no, so the older form cannot yield Inherited.
PermissionState fromFlag(bool isGranted)
{
    return isGranted ? PermissionState::Granted : PermissionState::Denied;
}

} // namespace

PermissionState GlobalPermissions::state(GlobalPermissionKey key) const
{
    if (!isKnownKey(key.value())) {
        qCritical() << "Unexpected key:" << int(key.value());
        return PermissionState::Inherited;
    }
    return m_states[key.value() - 1];
}

void GlobalPermissions::setState(GlobalPermissionKey key, PermissionState state)
{
    if (!isKnownKey(key.value())) {
        qCritical() << "Unexpected key:" << int(key.value());
        return;
    }
    m_states[key.value() - 1] = state;
}

GlobalPermissions GlobalPermissions::filledWith(PermissionState state)
{
    GlobalPermissions result;
    result.m_states.fill(state);
    return result;
}

const GlobalPermissions &GlobalPermissions::allGranted()
{
    static const GlobalPermissions retVal = filledWith(PermissionState::Granted);
    return retVal;
}

const GlobalPermissions &GlobalPermissions::allDenied()
{
    static const GlobalPermissions retVal = filledWith(PermissionState::Denied);
    return retVal;
}

QString GlobalPermissions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
// The label is assembled from the accessor name, for example m_canChangePassword.name(), although
// the states sit in one array.
#define OMBRIX_X(keyNumber, Name, accessor) \
    helper.append(QStringLiteral("m_" #accessor ".name()"), accessor().name());
    OMBRIX_GLOBAL_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
    return helper.toString();
}

QByteArray GlobalPermissions::toByteArray() const
{
    ArgMap map;
    // Inherited states are written as well, so the map gets an entry for each of the seven keys.
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key)
        map.insertInt8(short(key), static_cast<signed char>(m_states[key - 1].value()));
    return map.toByteArray();
}

bool GlobalPermissions::tryFromOldByteArrayFormat(const QByteArray &serializedForm,
                                                  GlobalPermissions *permissions)
{
    ArgList args;
    if (!ArgList::fromByteArray(serializedForm, &args))
        return false;
    bool canCreatePrivateRoom = false;
    bool canCreatePublicRoom = false;
    // Both flags go into locals first, so a missing one returns before the target is touched.
    if (!args.getBool(0, &canCreatePrivateRoom) || !args.getBool(1, &canCreatePublicRoom))
        return false;
    // The older form says nothing about the other five keys, and they become Granted, not
    // Inherited. Flags false and true give Denied for key 1 and Granted for keys 2 to 7.
    GlobalPermissions result = filledWith(PermissionState::Granted);
    result.setState(GlobalPermissionKey::CanCreatePrivateRoom, fromFlag(canCreatePrivateRoom));
    result.setState(GlobalPermissionKey::CanCreatePublicRoom, fromFlag(canCreatePublicRoom));
    *permissions = result;
    return true;
}

bool GlobalPermissions::fromByteArray(const QByteArray &serializedForm, GlobalPermissions *permissions)
{
    // A failure here only means that the bytes may be in the current form, so this method logs an
    // error only after the map fails too.
    if (tryFromOldByteArrayFormat(serializedForm, permissions))
        return true;
    ArgMap map;
    if (!ArgMap::fromByteArray(serializedForm, &map)) {
        qCritical() << "ArgMap::fromByteArray failed";
        return false;
    }
    GlobalPermissions result;
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key) {
        // Inherited is the fallback for a key that the map lacks, so bytes written with fewer keys
        // still load.
        const signed char number =
            map.getInt8(short(key), static_cast<signed char>(PermissionState::Inherited));
        result.m_states[key - 1] = PermissionState::fromInt(number);
    }
    *permissions = result;
    return true;
}

GlobalPermissions GlobalPermissions::fromByteArray(const QByteArray &serializedForm)
{
    GlobalPermissions result;
    fromByteArray(serializedForm, &result);
    return result;
}
