/*
 * Keeps the permissions in one macro list from which the enumerators, their names, the per-key
 * accessors, the printed fields and the chain's derivative are generated. Each user defines
 * OMBRIX_X with three parameters, expands the list and undefines it again, so that the next user
 * can give it another meaning. A new permission takes the next free number at the end, and Count
 * grows with it. Existing numbers must stay as they are, because serialized permissions are stored
 * under them and a renumbered key would read another permission's state.
 */
#pragma once

#include <QString>

// The room permissions in key order: X(key number, enumerator, accessor name). The
// accessor name is also the member name of RoomPermissions without its "m_" prefix and
// the name of the per-key accessors of RoomPermissions and RoomPermissionsChain.
#define OMBRIX_ROOM_PERMISSION_KEYS(X)                                                           \
    X(1, CanSendTextMessagesInMainThread, canSendTextMessagesInMainThread)                       \
    X(2, CanSendTextMessagesInDiscussion, canSendTextMessagesInDiscussion)                       \
    X(3, CanEditOrDeleteOwnTextMessagesInMainThread, canEditOrDeleteOwnTextMessagesInMainThread) \
    X(4, CanEditOrDeleteOwnTextMessagesInDiscussion, canEditOrDeleteOwnTextMessagesInDiscussion) \
    X(5, CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,                                    \
      canAttachOrDeleteFilesInOwnTextMessagesInMainThread)                                       \
    X(6, CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,                                    \
      canAttachOrDeleteFilesInOwnTextMessagesInDiscussion)                                       \
    X(7, CanSendFilesIntoRoomInMainThread, canSendFilesIntoRoomInMainThread)                     \
    X(8, CanSendFilesIntoRoomInDiscussion, canSendFilesIntoRoomInDiscussion)                     \
    X(9, CanReactToTextMessagesWithEmojiInMainThread, canReactToTextMessagesWithEmojiInMainThread) \
    X(10, CanReactToTextMessagesWithEmojiInDiscussion, canReactToTextMessagesWithEmojiInDiscussion) \
    X(11, CanChangePropertiesOfUnrelatedIssues, canChangePropertiesOfUnrelatedIssues)            \
    X(12, CanRecordMeetings, canRecordMeetings)                                                  \
    X(13, CanUseIntercom, canUseIntercom)                                                        \
    X(14, CanIntercomListen, canIntercomListen)                                                  \
    X(15, CanIntercomTalk, canIntercomTalk)                                                      \
    X(16, CanIntercomWatchVideo, canIntercomWatchVideo)                                          \
    X(17, CanIntercomStreamVideo, canIntercomStreamVideo)                                        \
    X(18, CanShareScreen, canShareScreen)                                                        \
    X(19, CanSendNudge, canSendNudge)                                                            \
    X(20, UiCanSeeWhoReadTextMessageInMainThread, uiCanSeeWhoReadTextMessageInMainThread)        \
    X(21, UiCanSeeWhoReadTextMessageInDiscussion, uiCanSeeWhoReadTextMessageInDiscussion)        \
    X(22, UiCanSeeRoomSidebar, uiCanSeeRoomSidebar)                                              \
    X(23, CanCreateIssues, canCreateIssues)                                                      \
    X(24, CanCreateMeetings, canCreateMeetings)                                                  \
    X(25, UiCanSeeUserPresenceStatuses, uiCanSeeUserPresenceStatuses)

// Names one room permission; the number is its key in the byte form of RoomPermissions.
class RoomPermissionKey
{
public:
    // The row X(13, CanUseIntercom, canUseIntercom) becomes CanUseIntercom = 13 here.
    // RoomPermissions keeps that key's state at index 12, which is why a gap or a number above
    // Count would break its array access.
    enum Value : quint16 {
#define OMBRIX_X(keyNumber, Name, accessor) Name = keyNumber,
        OMBRIX_ROOM_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
    };

    // Keys run from 1 to Count without gaps.
    static constexpr int Count = 25;

    // Implicit, so an enumerator can be passed wherever a key is expected. The value is not
    // checked: a number cast to Value can lie outside 1 to Count, and the functions that take a
    // key handle that case themselves.
    RoomPermissionKey(Value value) : m_value(value) {}

    Value value() const { return m_value; }
    QString name() const;

    friend bool operator==(RoomPermissionKey a, RoomPermissionKey b) { return a.m_value == b.m_value; }
    friend bool operator!=(RoomPermissionKey a, RoomPermissionKey b) { return a.m_value != b.m_value; }
    friend bool operator<(RoomPermissionKey a, RoomPermissionKey b) { return a.m_value < b.m_value; }

private:
    // Has no initial value, as there is no default constructor: a key starts from a Value or from
    // another key.
    Value m_value;
};
