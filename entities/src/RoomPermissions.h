#pragma once

#include "PermissionState.h"
#include "RoomPermissionKey.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <type_traits>

// One level of the 25 room permissions, one state per RoomPermissionKey.
class RoomPermissions
{
public:
    RoomPermissions() = default; // every key Inherited

    // The 25 states in key order.
    template <typename... States>
        requires(sizeof...(States) == RoomPermissionKey::Count
                 && (std::is_convertible_v<States, PermissionState> && ...))
    RoomPermissions(States... states) : m_states{{PermissionState(states)...}}
    {
    }

#define OMBRIX_X(keyNumber, Name, accessor) \
    PermissionState accessor() const { return m_states[keyNumber - 1]; }
    OMBRIX_ROOM_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X

    PermissionState state(RoomPermissionKey key) const;
    void setState(RoomPermissionKey key, PermissionState state);

    static const RoomPermissions &allGranted();
    static const RoomPermissions &allDenied();

    // Each pair of keys for the main thread (false) and for a discussion (true).
    PermissionState canSendTextMessages(bool isDiscussion) const;
    PermissionState canEditOrDeleteOwnTextMessages(bool isDiscussion) const;
    PermissionState canAttachOrDeleteFilesInOwnTextMessages(bool isDiscussion) const;
    PermissionState canSendFilesIntoRoom(bool isDiscussion) const;
    PermissionState canReactToTextMessagesWithEmoji(bool isDiscussion) const;
    PermissionState uiCanSeeWhoReadTextMessage(bool isDiscussion) const;

    friend bool operator==(const RoomPermissions &a, const RoomPermissions &b) { return a.m_states == b.m_states; }
    friend bool operator!=(const RoomPermissions &a, const RoomPermissions &b) { return !(a == b); }

    QString toString() const;

    QByteArray toByteArray() const;
    // False, with the target unchanged, when the bytes are no ArgMap.
    static bool fromByteArray(const QByteArray &serializedForm, RoomPermissions *permissions);
    // All Inherited when the bytes are no ArgMap.
    static RoomPermissions fromByteArray(const QByteArray &serializedForm);

private:
    static RoomPermissions filledWith(PermissionState state);

    std::array<PermissionState, RoomPermissionKey::Count> m_states{};
};
