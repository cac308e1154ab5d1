/*
 * Holds the wizard's texts in one table macro that is expanded twice: here into the declarations
 * of the static functions, and in the source file into their definitions. A new row therefore adds
 * both at once, and the two cannot drift apart. Callers fill the placeholders themselves with
 * arg(), so the numbers in a row and the order of the arguments at the call must agree; the login
 * information, for example, expects host, port, user name and password as %1 to %4.
 */
#pragma once

#include <QString>

namespace user_creation_wizard_impl {

// The texts of the wizard, one row per function: X(function, English). %1 of a title is
// the new user's name; labels that show outside values are plain text.
#define OMBRIX_USER_CREATION_WIZARD_TEXTS(X) \
    X(createANewUser, "Create a new User") \
    X(userCreatedSuccessfully, "User \"%1\" Created Successfully") \
    X(cannotCreateUserError, "Cannot Create User Error") \
    X(cannotCreateUser, "Cannot create user because of the following error") \
    X(createChatsWithTheUser, "Create chats with the user") \
    X(chatsCreatedSuccessfully, "Chat(s) with the \"%1\" User Created Successfully") \
    X(cannotCreateChatsError, "Cannot Create Chat(s) with User Error") \
    X(cannotCreateChats, "Cannot create chat(s) with user because of the following error") \
    X(cannotAddUserToExistingChats, "Cannot add user to existing chat(s) because of the following error") \
    X(addUserToGroupChats, "Add the user %1 to Group Chats") \
    X(forceUserToChangePassword, "Force User to change password after first login") \
    X(import, "Import") \
    X(createUser, "Create User") \
    X(createChats, "Create Chats") \
    X(userCreatedLoginCriteria, "User \"%1\" has been successfully created and can log in into Ombrix using the following login criteria:") \
    X(loginInfoText, "Server Host: %1\r\nServer Port: %2\r\nUsername: %3\r\nPassword: %4") \
    X(giveThisLink, "Give this link to the user for automatic client launch and login to the server with minimal user effort") \
    X(downloadInstaller, "Download and run the Ombrix client installer if needed") \
    X(behaviorAfterLogin, "Behavior of the client after logging into the server") \
    X(doNothing, "Do nothing") \
    X(openPrivateChat, "Open private chat") \
    X(openGroupChat, "Open group chat") \
    X(createPrivateChat, "Create a private chat with the user \"%1\"") \
    X(createGroupChat, "Create group chat with the user \"%1\"") \
    X(meetingWith, "Meeting with \"%1\"") \
    X(groupChatName, "Group Chat Name") \
    X(groupChatInfo, "A group chat is usually intended for meetings, discussions and decision-making.") \
    X(skipThisStep, "Skip this Step") \
    X(createChatsButton, "Create Chat(s)") \
    X(addUserToSelectedChats, "Add User to Selected Chat(s)") \
    X(userAddedToExistingChats, "User \"%1\" successfully added to the following existing Chats: %2") \
    X(showSecret, "Show") \
    X(hideSecret, "Hide")

// A holder for the generated functions, with no state of its own. Each function returns its text
// with the placeholders still in it.
class Msg
{
public:
    // There are no objects of this class, as all its functions are static.
    Msg() = delete;

// Only the name is used here, so the row X(import, "Import") becomes "static QString import();".
// The English text matters only to the definitions.
#define OMBRIX_USER_CREATION_WIZARD_TEXT_DECLARE(name, english) static QString name();
    OMBRIX_USER_CREATION_WIZARD_TEXTS(OMBRIX_USER_CREATION_WIZARD_TEXT_DECLARE)
#undef OMBRIX_USER_CREATION_WIZARD_TEXT_DECLARE
};

} // namespace user_creation_wizard_impl
