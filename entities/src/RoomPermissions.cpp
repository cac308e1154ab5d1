/*
 * Stores 25 states in an array where key k sits at index k - 1, and moves them to and from an
 * ArgMap under the key numbers. Access by a RoomPermissionKey is range-checked and logs a bad key,
 * while the generated accessors use fixed indexes. The functions with a discussion flag only
 * choose between two of those accessors.
 */
#include "RoomPermissions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgMap.h"

#include <QDebug>

namespace {

// Guards the array index: key 0 would give index -1 and key 26 would give index 25, one past the
// end.
bool isKnownKey(int key)
{
    return key >= 1 && key <= RoomPermissionKey::Count;
}

} // namespace

PermissionState RoomPermissions::state(RoomPermissionKey key) const
{
    if (!isKnownKey(key.value())) {
        qCritical() << "Unexpected key:" << int(key.value());
        // Inherited leaves a bad key undecided, neither granted nor denied.
        return PermissionState::Inherited;
    }
    return m_states[key.value() - 1];
}

void RoomPermissions::setState(RoomPermissionKey key, PermissionState state)
{
    if (!isKnownKey(key.value())) {
        qCritical() << "Unexpected key:" << int(key.value());
        // A bad key changes nothing, and the caller learns of it only through the log.
        return;
    }
    m_states[key.value() - 1] = state;
}

RoomPermissions RoomPermissions::filledWith(PermissionState state)
{
    RoomPermissions result;
    result.m_states.fill(state);
    return result;
}

const RoomPermissions &RoomPermissions::allGranted()
{
    // Filled on the first call and shared afterwards; copy it before changing a state.
    static const RoomPermissions retVal = filledWith(PermissionState::Granted);
    return retVal;
}

const RoomPermissions &RoomPermissions::allDenied()
{
    static const RoomPermissions retVal = filledWith(PermissionState::Denied);
    return retVal;
}

PermissionState RoomPermissions::canSendTextMessages(bool isDiscussion) const
{
    // With true this reads key 2 at index 1, with false key 1 at index 0. The other pairs work
    // alike.
    return isDiscussion ? canSendTextMessagesInDiscussion() : canSendTextMessagesInMainThread();
}

PermissionState RoomPermissions::canEditOrDeleteOwnTextMessages(bool isDiscussion) const
{
    return isDiscussion ? canEditOrDeleteOwnTextMessagesInDiscussion()
                        : canEditOrDeleteOwnTextMessagesInMainThread();
}

PermissionState RoomPermissions::canAttachOrDeleteFilesInOwnTextMessages(bool isDiscussion) const
{
    return isDiscussion ? canAttachOrDeleteFilesInOwnTextMessagesInDiscussion()
                        : canAttachOrDeleteFilesInOwnTextMessagesInMainThread();
}

PermissionState RoomPermissions::canSendFilesIntoRoom(bool isDiscussion) const
{
    return isDiscussion ? canSendFilesIntoRoomInDiscussion() : canSendFilesIntoRoomInMainThread();
}

PermissionState RoomPermissions::canReactToTextMessagesWithEmoji(bool isDiscussion) const
{
    return isDiscussion ? canReactToTextMessagesWithEmojiInDiscussion()
                        : canReactToTextMessagesWithEmojiInMainThread();
}

PermissionState RoomPermissions::uiCanSeeWhoReadTextMessage(bool isDiscussion) const
{
    return isDiscussion ? uiCanSeeWhoReadTextMessageInDiscussion()
                        : uiCanSeeWhoReadTextMessageInMainThread();
}

QString RoomPermissions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
// The accessor name is turned into text and joined to "m_", giving labels such as m_canSendNudge,
// although the states live in one array. The value printed is the state's number.
#define OMBRIX_X(keyNumber, Name, accessor) \
    helper.append(QStringLiteral("m_" #accessor), QString::number(int(accessor().value())));
    OMBRIX_ROOM_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
    return helper.toString();
}

QByteArray RoomPermissions::toByteArray() const
{
    ArgMap map;
    // Every key is written, Inherited ones too, so the map has 25 entries whatever the states are.
    for (int key = 1; key <= RoomPermissionKey::Count; ++key)
        map.insertInt8(short(key), static_cast<signed char>(m_states[key - 1].value()));
    return map.toByteArray();
}

bool RoomPermissions::fromByteArray(const QByteArray &serializedForm, RoomPermissions *permissions)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(serializedForm, &map)) {
        qCritical() << "ArgMap::fromByteArray failed";
        return false;
    }
    // Collected in a local value and handed over in one assignment at the end.
    RoomPermissions result;
    for (int key = 1; key <= RoomPermissionKey::Count; ++key) {
        // A key missing from the map reads as Inherited, so bytes with fewer keys still load. Keys
        // above Count are never asked for and are dropped.
        const signed char number =
            map.getInt8(short(key), static_cast<signed char>(PermissionState::Inherited));
        result.m_states[key - 1] = PermissionState::fromInt(number);
    }
    *permissions = result;
    return true;
}

RoomPermissions RoomPermissions::fromByteArray(const QByteArray &serializedForm)
{
    RoomPermissions result;
    // The outcome can be ignored: on failure result keeps its default states.
    fromByteArray(serializedForm, &result);
    return result;
}
