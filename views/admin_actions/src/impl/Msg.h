/*
 * Keeps the texts in one macro list that is expanded twice: here into the declarations of Msg, and
 * in the source file into their bodies. Since both come from the same rows, a new text needs one
 * new row and nothing else, and a declaration cannot drift from its definition. Callers get the
 * text with its placeholders still in it and fill them with QString::arg. The list macro stays
 * defined after the struct because the source file expands it again.
 */
#pragma once

#include <QString>

// The texts of the server administration, one row per function: X(function, English).
// Rich texts keep their markup.
#define OMBRIX_ADMIN_ACTIONS_TEXTS(X) \
    X(serverCrashReports, "Server Crash Reports") \
    X(simulateServerCrash, "Simulate Server Crash") \
    X(clearCacheInRamOnServer, "Clear Cache in RAM on Server") \
    X(serverRamCacheCleared, "Server RAM cache cleared") \
    X(simulatingCrashText, "Simulating a server crash will cause it to shut down.") \
    X(simulateCrashInMainThread, "Simulate Crash in Main Thread") \
    X(simulateCrashInWorkerThread, "Simulate Crash in Worker Thread") \
    X(serverHealth, "Server Health") \
    X(resetServerIdentifier, "Reset Server Identifier") \
    X(resetServerIdExplanation, \
      "The unique server identifier is stored in the server database and is used by mobile devices to ensure that " \
      "incoming calls work correctly. When creating a copy of the server, its unique identifier must be reset so " \
      "that the copy receives a new identifier. This is especially important if a client is connected to both the " \
      "original server and its copy at the same time.") \
    X(serverIdHasBeenReset, "Server ID has been reset") \
    X(serverHostPortId, "Server Host: %1, Port: %2\r\nServer Id: %3") \
    X(deleteCrashReports, "Delete Crash Reports") \
    X(deleteCrashReportsText, \
      "Server crash-reports will be permanently removed from the server. This means that information about the " \
      "problem will be lost.\r\n\r\nAre you sure?") \
    X(crashReportsHeadline, "There are %1 server crash-reports on the server<") \
    X(noFailuresOnServer, "There are no failures on the server") \
    X(healthChatServer, "Chat Server") \
    X(healthVersion, "Chat Server Version: ") \
    X(healthProtocol, "Protocol Version (min/max): ") \
    X(healthUptime, "Uptime: ") \
    X(healthTcpConnections, "TCP Connections: ") \
    X(healthUserSessions, "User Sessions: ") \
    X(healthCpu, "CPU") \
    X(healthCpuLoad, "CPU load: ") \
    X(healthProcessCpuLoad, "Process CPU load: ") \
    X(healthMainThreadCpuLoad, "Process CPU load(MT): ") \
    X(healthRam, "RAM") \
    X(healthTotalRam, "Total RAM: ") \
    X(healthUsedRam, "Used RAM: ") \
    X(healthFreeRam, "Free RAM: ") \
    X(healthProcessRam, "Process RAM: ") \
    X(healthDiskUsage, "Disk Usage") \
    X(healthUsedDisk, "Used Disk: ") \
    X(healthUsedDiskAttachments, "Used Disk (Attachments): ") \
    X(healthUsedDiskDatabase, "Used Disk (Database): ") \
    X(webClientOptions, "Web Client Options") \
    X(enableWebApi, "Enable web API") \
    X(enableWebApiInfo, "Enables the web API for remote access and integration with external applications.") \
    X(enableWebClient, "Enable built-in web client") \
    X(enableWebClientInfo, "Enables the built-in web client for access through a web browser.") \
    X(userSelfRegistration, "User Self-Registration") \
    X(enableUserSelfRegistration, "Enable user self-registration") \
    X(userSelfRegistrationInfo, \
      "Once you activate self-registration settings, your users will be able to register their accounts after " \
      "launching their Ombrix clients. You need to provide them your Ombrix server name and host name for " \
      "registration.") \
    X(confirmUserEmailAddress, "Confirm user email address upon registration") \
    X(emailVerificationExplanation, \
      "To confirm user email addresses you need to [configure SMTP server] for your Ombrix Server") \
    X(smtpServerOptions, "SMTP server options") \
    X(smtpServerSettings, "SMTP Server Settings") \
    X(testSmtpServer, "Test SMTP server") \
    X(protocol, "Protocol") \
    X(isUnencryptedConnectionAllowed, "Is unencrypted connection allowed") \
    X(unencryptedConnectionInfo, "Unencrypted connection may expose your emails to third-party viewing.") \
    X(smtpServerHost, "SMTP server host") \
    X(smtpServerPort, "SMTP server port") \
    X(smtpUsername, "SMTP Username") \
    X(password, "Password") \
    X(senderEmailAddress, "Sender Email Address") \
    X(senderDisplayName, "Sender Display Name") \
    X(smtpServerTestForm, "SMTP server test form") \
    X(smtpServerTestExplanation, \
      "Here you can verify that the SMTP settings are correct and that the ombrix server can send email. To do " \
      "this, you can send a test email to your email address to check if it has arrived.") \
    X(sendTestEmailTo, "Send test email to the following recipient") \
    X(send, "Send") \
    X(testEmailSent, "Test email sent") \
    X(directoryServer, "Directory Server") \
    X(directoryServerOptions, "Directory Server Options") \
    X(authenticateViaDirectoryServer, "Authenticate users via directory server") \
    X(fieldMapping, "Field Mapping") \
    X(directoryServerHost, "Directory server Host:") \
    X(directoryServerPort, "Directory server Port:") \
    X(useSslForDirectoryServer, "Use SSL connection for Directory server") \
    X(serviceAccountDn, "Service account DN:") \
    X(serviceAccountDnInfo, \
      "This is distinguished name of the account which will be used to grant Ombrix service access to the " \
      "Directory server.") \
    X(changeServiceAccountPassword, "Change service account password") \
    X(serviceAccountPasswordInfo, \
      "Password for Directory server Service account. Leave this field blank if you don't want to change password.") \
    X(baseDnForUserAuth, "Base DN for User authentication:") \
    X(baseDnForUserAuthInfo, "This is distinguished name of the catalog where the Users search will be performed.") \
    X(attrNameForUserAuth, "Attribute name for User authentication:") \
    X(attrNameForUserAuthInfo, \
      "Name of the Attribute which will be used to identify Users during search in the selected catalog.") \
    X(synchronizeUsersEvery, "Synchronize users every") \
    X(minutes, "minutes") \
    X(fieldMappingHeading, "Fill out name of the fields in Directory server\ncorresponding to the following Ombrix fields") \
    X(pushNotifications, "Push Notifications") \
    X(pushNotificationOptions, "Push Notification Options") \
    X(enablePushNotifications, "Enable Push Notifications") \
    X(pushNotificationInfo, \
      "Ombrix Server sends Push Notifications to Ombrix Clients running on mobile devices to notify mobile users " \
      "about new messages and calls.\n\nOmbrix Server uses Apple APNS and Google GCM services as it is the only way " \
      "to send Push Notifications.\n\nPush Notifications are encrypted and transmitted securely through APNS and " \
      "GCM gateways.") \
    X(sendTestPushNotificationTo, "Send test push notification to") \
    X(myself, "Myself") \
    X(allUsers, "All Users") \
    X(fieldMappingInfo, "Use exact field names as they appear in your Directory server, e.g. userName.")

namespace admin_actions_impl {

// Has static functions only, so no object is needed. A changed wording must keep the placeholders
// its callers fill: serverHostPortId takes host, port and id for %1, %2 and %3, and
// crashReportsHeadline takes the number of reports for %1, so 3 reports give a text that begins
// "There are 3 server crash-reports". If a placeholder is dropped, QString::arg has nowhere to put
// the value and it is missing from the result. Line breaks inside a text, such as \r\n, are part
// of it and reach the widget that shows it.
struct Msg
{
// Turns one row into one declaration: X(send, "Send") becomes static QString send(); and the
// English text is ignored at this point. The first argument must therefore be a valid function
// name that no other row uses, as a second row with the same name would declare the same member
// twice and fail to compile. The macro is undefined right after use, so it does not leak into the
// files that include this header.
#define OMBRIX_ADMIN_ACTIONS_TEXT_DECLARE(name, english) static QString name();
    // Expands the rows in place. In the list each row but the last must end with a backslash, with
    // nothing after it, or the macro stops there. A // comment between rows would swallow the rows
    // that follow, because the lines are joined before comments are removed. A long text is split
    // into adjacent literals that the compiler joins without adding a blank, so the blank between
    // two words must stand inside one of them. Commas within the quotes are harmless; one outside
    // them would make a third macro argument.
    OMBRIX_ADMIN_ACTIONS_TEXTS(OMBRIX_ADMIN_ACTIONS_TEXT_DECLARE)
#undef OMBRIX_ADMIN_ACTIONS_TEXT_DECLARE
};

} // namespace admin_actions_impl
