/*
 * Keeps the wording of the user account dialogs in one macro table and turns each row into a
 * static function returning a QString. The table is expanded by handing it a two-argument macro,
 * so a row is the single place where a function name and its English text meet. Here only the
 * names are used. Callers fill the placeholders themselves with QString::arg, so the number of
 * placeholders in a row and the arguments at its call sites have to change together.
 */
#pragma once

#include <QString>

// The texts of the user account actions, one row per function: X(function, English).
// Rich texts keep their markup; a %1 that names a user takes an escaped name where the
// text is rich.
#define OMBRIX_USER_ACTIONS_TEXTS(X) \
    X(webAPIAccessToken, "Web API Access Token") \
    X(renewWebAPIAccessToken, "Renew Web-API Access Token") \
    X(userAccountSettings, "User Account Settings") \
    X(copyLinkToUser, "Copy link to user") \
    X(linkToUserCopied, "Link to user %1 copied") \
    X(changeMyUsername, "Change My Username") \
    X(changeUsername, "Change Username") \
    X(currentUsername, "Current Username") \
    X(newUsername, "New Username") \
    X(save, "Save") \
    X(cannotChangeUsername, "Cannot Change Username") \
    X(cannotChangeUsernameText, "Cannot change username for user %1.<br/><br/>Error: %2") \
    X(usernameChanged, "Username changed successfully") \
    X(changeMyUserPassword, "Change My User Password") \
    X(changeUserPassword, "Change User Password") \
    X(cannotChangeUserPassword, "Cannot Change User Password") \
    X(cannotChangeUserPasswordText, "Cannot change user password for user %1.<br/><br/>Error: %2") \
    X(userPasswordChanged, "User password changed successfully") \
    X(resetUserPassword, "Reset User Password") \
    X(resetUserPasswordConfirmation, "Reset User Password Confirmation") \
    X(resetUserPasswordText, "The user password for %1 will be reset.") \
    X(resetUserPasswordFailure, "%1 - Reset User Password Failure") \
    X(cannotResetUserPasswordText, "Cannot reset user password for user %1.<br/><br/>Error: %2") \
    X(userPasswordReset, "User password successfully reset") \
    X(temporaryLoginLink, "Temporary login link for user %1 is shown below") \
    X(treatLinkAsSecret, "Note: <b>Treat the link as secret</b> and give it only to %1") \
    X(enableAdminRole, "Enable \"Admin\" Role") \
    X(enableAdminRoleConfirmation, "Enable \"Admin\" Role Confirmation") \
    X(enableAdminRoleText, "The user %1 will get administrator rights and full access to everything.") \
    X(disableAdminRole, "Disable \"Admin\" Role") \
    X(disableAdminRoleConfirmation, "Disable \"Admin\" Role Confirmation") \
    X(disableAdminRoleText, "The administrator rights will be removed from the user %1.") \
    X(suspendUserAccount, "Suspend User Account") \
    X(suspendConfirmation, "Suspend Confirmation") \
    X(suspendText, "The user %1 will be disconnected immediately and no longer be able to login to the server. \r\n\r\n Are you sure?") \
    X(resumeUserAccount, "Resume User Account") \
    X(resumeConfirmation, "Resume Confirmation") \
    X(resumeText, "The user %1 will be able to login to the server again. \r\n\r\n Are you sure?") \
    X(deleteUser, "Delete User") \
    X(deleteUserConfirmation, "Delete User Confirmation") \
    X(deleteUserText, "The user <b>%1</b> will be deleted permanently along with all its messages and attachments, if any.<br/><br/>Warning: Deleting a user is a very destructive and not recommended operation. In most cases, instead of deleting a user, it is enough to suspend his or her account.<br/><br/>Are you sure you want to delete this user?") \
    X(cancelDeletion, "Cancel Deletion") \
    X(renewTokenExplanation, "<p>You are about to renew Web API Access Token for user <b>%1</b></p><p>In order to communicate with the ombrix server through its Web API, you need to send this token with every HTTP-request.</p><p>Note: The old web API Access Token (if any) will be invalidated.</p>") \
    X(cannotRenewToken, "Cannot Renew Web-API Access Token") \
    X(cannotRenewTokenText, "Cannot renew Web-API access token for user %1. <br/><br/>Error: %2") \
    X(tokenRefused, "The server did not renew the token.") \
    X(tokenShownBelow, "Web API Access Token for user %1 is shown below") \
    X(treatTokenAsSecret, "Note: Treat the Web API Access Token like your password and keep it secret") \
    X(showSecret, "Show") \
    X(hideSecret, "Hide") \
    X(myUserProfile, "My User Profile") \
    X(revert, "Revert") \
    X(createNewUser, "Create New User") \
    X(manageUsers, "Manage Users") \
    X(search, "Search") \
    X(importUsersAction, "Import") \
    X(importUsersFromJson, "Import users from JSON") \
    X(importUsers, "Import Users") \
    X(usersReadyToImport, "%1 users have been extracted from the JSON file and are ready to be imported to the Ombrix server.\r\n\r\nUsers that already exist on the server will remain untouched.\r\n\r\nAre you sure you want to start the import?") \
    X(userImportCompleted, "User import completed successfully.") \
    X(editMyUserPicture, "Edit my User Picture") \
    X(editUserPicture, "Edit User Picture") \
    X(saveImageAs, "Save image as")

namespace user_actions_impl {

// Has no state: callers write, for instance, Msg::resumeText().arg(name). Row names must be unique
// valid identifiers, since two equal names would declare the same member twice and fail to
// compile. Whether a row is plain or rich is known only to its callers: deleteUserText carries
// markup, so its caller escapes the name and asks for rich text, while suspendText breaks lines
// with \r\n and gets the name as it is. Turning a plain row into a rich one therefore means
// changing its caller too.
struct Msg
{
// The row named save becomes the declaration static QString save(); and its English argument is
// dropped, so rewording a row leaves the struct as it was. For rows with both %1 and %2, arg(name,
// error) fills both in one pass, whereas chained arg calls search the inserted name again and
// would replace a marker inside it.
#define OMBRIX_USER_ACTIONS_TEXT_DECLARE(name, english) static QString name();
    // No semicolon follows because each expanded row ends with its own. The helper macro is
    // undefined right afterwards so that it does not leak into including files, while the table
    // itself stays defined for further expansions.
    OMBRIX_USER_ACTIONS_TEXTS(OMBRIX_USER_ACTIONS_TEXT_DECLARE)
#undef OMBRIX_USER_ACTIONS_TEXT_DECLARE
};

} // namespace user_actions_impl
