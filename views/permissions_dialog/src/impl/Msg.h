/*
 * Holds the texts of the editor in one macro table and derives the static functions of Msg from
 * it. The table is expanded twice, here into declarations and in Msg.cpp into definitions, so a
 * new row is all a new text needs. Callers fill in the placeholders themselves:
 * individualInGlobalScope() has %1 for the user, and individualIn() has %1 and %2. Some texts are
 * HTML: the three link texts hold an anchor that leads nowhere, as just the click on it counts, so
 * they belong in a widget that shows rich text.
 */
#pragma once

#include <QString>

// The texts of the permissions editor, one row per function: X(function, English).
#define OMBRIX_PERMISSIONS_DIALOG_TEXTS(X) \
    X(createPrivateChats, "Create private chats") \
    X(createGroupChats, "Create group chats") \
    X(seeOtherUsersProfiles, "See other users profiles") \
    X(changeOwnPassword, "Change own password") \
    X(seeTaskBoard, "See task board") \
    X(seeMeetingBoard, "See meeting board") \
    X(renewOwnWebApiAccessToken, "Renew own Web API access token") \
    X(sendTextMessages, "Send text messages") \
    X(sendTextMessagesDescription, "A user can send text messages to the room as well as create new issues and meetings, but cannot change the message text or message type later unless permission is granted.") \
    X(editOrDeleteOwnTextMessages, "Edit or delete own text messages") \
    X(editOrDeleteOwnTextMessagesDescription, "A user can delete and edit own existing text messages as well as turn them into meetings or issues.") \
    X(attachOrDeleteFiles, "Attach or delete files in own text messages") \
    X(attachOrDeleteFilesDescription, "A user can attach files to own existing text messages or delete attached files.") \
    X(sendFilesIntoRoom, "Send files into the room") \
    X(sendFilesIntoRoomDescription, "A user can upload files into the room as a part of a new message, but cannot delete them later unless permission is granted.") \
    X(reactWithEmoji, "React with emoji") \
    X(changeOtherUsersIssues, "Change properties of other users' issues") \
    X(changeOtherUsersIssuesDescription, "The user can change the priority, type, status and executors not only in their own issues, but also in the issues of other users.") \
    X(recordMeetings, "Record meetings") \
    X(useIntercom, "Use Intercom") \
    X(listenViaIntercom, "Listen via Intercom") \
    X(talkViaIntercom, "Talk via Intercom") \
    X(watchVideoViaIntercom, "Watch other Users’ video streams via Intercom") \
    X(streamVideoViaIntercom, "Stream video via Intercom") \
    X(shareScreen, "Share screen") \
    X(sendNudge, "Send a Nudge") \
    X(seeWhoRead, "See who read the message") \
    X(seeRoomSidebar, "See the room sidebar") \
    X(createIssues, "Create issues") \
    X(createIssuesDescription, "The user can create issues and change existing text messages into issues") \
    X(createMeetings, "Create meetings") \
    X(createMeetingsDescription, "The user can create meetings and change existing text messages into meetings") \
    X(seePresenceStatuses, "See users' presence statuses") \
    X(denied, "Denied") \
    X(granted, "Granted") \
    X(inherited, "Inherited") \
    X(commonToAllInGlobalScope, "Common to All in Global Scope") \
    X(commonToAllInGlobalScopeDescription, "These global permissions are set by Administrator and are applied to all users system-wideAdministrator can override them for specific user") \
    X(individualInGlobalScope, "Individual to %1 in Global Scope") \
    X(inTheMainThread, "In the main thread a user can") \
    X(inTheDiscussion, "In the discussion a user can") \
    X(intercom, "Intercom") \
    X(misc, "Misc") \
    X(commonToAllInAllPrivateChats, "Common to All Users in All Private Chats") \
    X(commonToAllInAllGroupChats, "Common to All Users in All Group Chats") \
    X(commonToAllIn, "Common to All Users in %1") \
    X(individualIn, "Individual to %1 in %2") \
    X(setByAdmin, "Set by Admin") \
    X(setByModerator, "Set by Moderator") \
    X(permissions, "Permissions") \
    X(globalTab, "Global") \
    X(privateChatsTab, "Private Chats") \
    X(groupChatsTab, "Group Chats") \
    X(individualTab, "Individual") \
    X(specificRoomLink, "Configure permissions for a <a href='#'>specific group chat room</a>") \
    X(individualUserLink, "Configure global permissions for an <a href='#'>individual user</a>") \
    X(userInRoomLink, "Configure permissions for an <a href='#'>individual user in a specific group chat room</a>")

namespace permissions_dialog_impl {

// Has static functions and no state, so a text is fetched as Msg::denied(), without an object.
// Function names must be unique in the table, since a class cannot declare the same function
// twice.
struct Msg
{
// Turns the row X(denied, "Denied") into static QString denied(); and ignores the English text,
// which it must still accept because each row passes two arguments. The semicolon is part of the
// macro, as the rows follow one another with no separator.
#define OMBRIX_PERMISSIONS_DIALOG_TEXT_DECLARE(name, english) static QString name();
    // The table itself stays defined after this, as Msg.cpp expands it again; the helper macro is
    // dropped at once so that it does not leak into the files that include this header. In the
    // table, each row but the last must end in a backslash, or the macro stops there.
    OMBRIX_PERMISSIONS_DIALOG_TEXTS(OMBRIX_PERMISSIONS_DIALOG_TEXT_DECLARE)
#undef OMBRIX_PERMISSIONS_DIALOG_TEXT_DECLARE
};

} // namespace permissions_dialog_impl
