/*
 * Serves the administrators' requests about the server as a whole: crash reports, caches, the
 * server id and the stored option sets. Each handler first turns away a sender who is not an
 * active administrator, in whatever form its response allows. A setter goes on to store the
 * record, log the result, answer the sender and send the record now in force to every logged-in
 * active administrator; a failure at any step ends it before that event. The directory password
 * and the Android private key are blanked before their records leave. Test messages go to the
 * outbox that self-registration uses.
 */
#include "impl/handlers/ServerAdministrationHandlers.h"

#include "diagnostics/ClearStorageCacheRequest.h"
#include "diagnostics/ClearStorageCacheResponse.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "impl/ClientConnection.h"
#include "impl/CrashGuard.h"
#include "impl/SelfRegistrationState.h"
#include "impl/ServerCore.h"
#include "impl/ServerOptionStore.h"
#include "impl/handlers/HandlerUtil.h"
#include "input_validators/EmailAddressInputValidator.h"
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_id/ResetServerIdRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationResponse.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsChangedEvent.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"

#include <QFile>
#include <QThread>

#include <unistd.h>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// Serves as the reason in the log and as the text the client gets.
const QString AdminsOnly = QStringLiteral("Admin rights required.");

// The refusal in the request's own response, which carries a ResponseError.
template<typename Response, typename... Extra>
void refuseIn(HandlerContext &context, const csp::Request &request, const QString &reason, const Extra &...extra)
{
    // The extra arguments follow the error in the response's constructor. The getters use them to
    // pass an empty record, as their responses hold one beside the error; the setters pass none.
    logRefusal(context, request, reason);
    context.reply(Response(request.requestId(), csp::ResponseError(reason), extra...));
}

// The changed event to every session of an active administrator.
void sendToActiveAdmins(ServerCore &core, const csp::NetworkMessage &message)
{
    FlatSet<qint64> admins;
    // The user record is looked up for each event, so someone who lost the administrator's rights
    // while logged in is left out from then on.
    for (const qint64 userId : core.loggedInUserIds()) {
        if (isActiveAdmin(core.database().findUser(userId)))
            admins.insert(userId);
    }
    core.sendToUsers(admins, message);
}

// The directory record as a client may see it: its password is never sent.
DirectoryServerOptions withoutPassword(const DirectoryServerOptions &o)
{
    // The empty string stands in the password's place among the positional arguments, so the order
    // has to follow the constructor.
    return DirectoryServerOptions(o.isDirectoryServerEnabled(), o.hostPort(), o.isSslEnabled(), o.adminDn(), QString(),
                                  o.baseDnForUserAuth(), o.attrNameForUserAuth(), o.isUserSyncEnabled(),
                                  o.userSyncIntervalInMillis(), o.fieldMapping());
}

// The push record as a client may see it: the Android private key is never sent.
ServerPushNotificationOptions withoutPrivateKey(const ServerPushNotificationOptions &o)
{
    const CustomPushOptionsForAndroid &a = o.customPushOptionsForAndroid();
    // A null record is passed on as it is, so that the client can still tell missing custom
    // options from options with a blank key. Only the key itself is emptied; its id is still sent.
    const CustomPushOptionsForAndroid android =
        a.isNull() ? a
                   : CustomPushOptionsForAndroid(a.projectId(), a.applicationId(), a.apiKey(), a.privateKeyId(),
                                                 QString(), a.clientEmail(), a.tokenUri());
    return ServerPushNotificationOptions(o.isPushNotificationsEnabledForAndroid(), o.isPushNotificationsEnabledForIOS(),
                                         o.isUseCustomPushOptionsForAndroid(), o.isUseCustomPushOptionsForIOS(), android,
                                         o.customPushOptionsForIOS());
}

// Resident memory of the process in bytes, 0 when unknown.
qint64 residentMemoryInBytes()
{
    // A system without /proc fails at the open and gets the 0 for unknown.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives sizes in pages, the total first and the resident part second. With pages of
    // 4096 bytes, a line starting "5000 1200" yields 1200 * 4096 = 4915200 bytes. simplified()
    // removes the line break, so the split leaves clean fields.
    const QList<QByteArray> fields = statm.readLine(256).simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * qint64(::sysconf(_SC_PAGESIZE)) : 0;
}

// Writes to the log only; the caller still has to answer the client when ok is false.
void logStored(const char *what, bool ok)
{
    if (ok)
        qInfo().noquote() << "Stored the" << what;
    else
        qWarning().noquote() << "Cannot store the" << what;
}

const QString NotStored = QStringLiteral("The options could not be stored on the server.");

} // namespace

// An administrator's request is refused with an answer, or else leads to the crash; on that second
// path no response is sent.
void handleSimulateServerCrash(HandlerContext &context, const csp::SimulateServerCrashRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseRequest(context, request, AdminsOnly);
        return;
    }
    // The administrator's rights are not enough: the server must also have been started with the
    // option, so this request cannot bring down one that was not set up for it.
    if (!context.core.options().allowSimulatedCrash) {
        refuseRequest(context, request,
                      QStringLiteral("This server was not started with simulated crashes allowed."));
        return;
    }
    // Any thread type other than WorkerThread means the main thread.
    const bool inWorker = request.crashThreadType() == csp::SimulateServerCrashRequest::WorkerThread;
    // Logged before either path, because in the main thread the crash is the very next step.
    qCritical().noquote() << "Simulating a crash in the" << (inWorker ? "worker" : "main") << "thread on request of user"
                          << context.connection.userId();
    if (!inWorker)
        CrashGuard::crashNow();
    // A thread of its own is used, not one of the worker pool, so the crash strikes outside the
    // thread that runs this handler.
    QThread *thread = QThread::create([] { CrashGuard::crashNow(); });
    thread->start();
}

void handleServerCrashReports(HandlerContext &context, const csp::ServerCrashReportsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        // The response has no error element: an empty list.
        logRefusal(context, request, AdminsOnly);
        context.reply(csp::ServerCrashReportsResponse(request.requestId(), QStringList()));
        return;
    }
    // The delete handler derives the folder by the same call, so both work on the same reports.
    const QString folder = CrashGuard::reportFolder(context.core.options().dataFolder);
    context.reply(csp::ServerCrashReportsResponse(request.requestId(), CrashGuard::reports(folder, request.limit())));
}

void handleDeleteServerCrashReports(HandlerContext &context, const csp::DeleteServerCrashReportsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseRequest(context, request, AdminsOnly);
        return;
    }
    // A failure can mean that some of the reports are already gone; the refusal brings none of
    // them back.
    if (!CrashGuard::deleteReports(CrashGuard::reportFolder(context.core.options().dataFolder))) {
        refuseRequest(context, request, QStringLiteral("Some crash reports could not be deleted."));
        return;
    }
    // Deletion leaves no other trace of who asked for it, so the user's id goes into the log.
    qInfo().noquote() << "Crash reports deleted by user" << context.connection.userId();
    context.reply(csp::DeleteServerCrashReportsResponse(request.requestId(), csp::ResponseError()));
}

void handleClearStorageCache(HandlerContext &context, const csp::ClearStorageCacheRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        logRefusal(context, request, AdminsOnly);
        // This response is built without an error, so a refusal shows as two zeros.
        context.reply(csp::ClearStorageCacheResponse(request.requestId(), 0, 0));
        return;
    }
    // The two readings enclose the clearing and nothing else. Their difference is still only a
    // hint: an allocator may keep freed memory, and other threads may allocate meanwhile, so the
    // second value can equal or exceed the first.
    const qint64 before = residentMemoryInBytes();
    context.core.clearCaches();
    const qint64 after = residentMemoryInBytes();
    qInfo().noquote() << "Caches cleared; resident memory" << before << "->" << after << "bytes";
    context.reply(csp::ClearStorageCacheResponse(request.requestId(), before, after));
}

void handleResetServerId(HandlerContext &context, const csp::ResetServerIdRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseIn<csp::ResetServerIdResponse>(context, request, AdminsOnly);
        return;
    }
    // The new id counts only if it could be stored; otherwise the sender is told, and no reset is
    // logged.
    if (!context.core.resetServerId()) {
        refuseIn<csp::ResetServerIdResponse>(context, request, QStringLiteral("The server id could not be stored."));
        return;
    }
    qInfo().noquote() << "Server id reset by user" << context.connection.userId();
    context.reply(csp::ResetServerIdResponse(request.requestId(), csp::ResponseError()));
}

void handleSmtpServerOptions(HandlerContext &context, const csp::SmtpServerOptionsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseIn<csp::SmtpServerOptionsResponse>(context, request, AdminsOnly, SmtpServerOptions());
        return;
    }
    context.reply(csp::SmtpServerOptionsResponse(request.requestId(), csp::ResponseError(),
                                                 context.core.optionStore().smtpServerOptions()));
}

void handleSetSmtpServerOptions(HandlerContext &context, const csp::SetSmtpServerOptionsRequest &request)
{
    using Response = csp::SetSmtpServerOptionsResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseIn<Response>(context, request, AdminsOnly);
        return;
    }
    const SmtpServerOptions &options = request.smtpServerOptions();
    // Refused before the host and port are read from the record.
    if (options.isNull()) {
        refuseIn<Response>(context, request, QStringLiteral("No SMTP options given."));
        return;
    }
    // Gives the reason as text, or an empty string when host and port are acceptable; the reason
    // goes to the client as it is.
    const QString problem = ServerOptionStore::hostPortProblem(options.smtpServerHost(), options.smtpServerPort());
    if (!problem.isEmpty()) {
        refuseIn<Response>(context, request, problem);
        return;
    }
    // The result is logged in both cases, but only a stored record goes on to the response and the
    // event.
    const bool ok = context.core.optionStore().setSmtpServerOptions(options);
    logStored("SMTP server options", ok);
    if (!ok) {
        refuseIn<Response>(context, request, NotStored);
        return;
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
    // The event is read back from the store and not taken from the request, so that administrators
    // see what is really kept. The sender is logged in and an administrator, so it belongs to the
    // receivers too, and gets its response first.
    sendToActiveAdmins(context.core, csp::SmtpServerOptionsChangedEvent(context.core.optionStore().smtpServerOptions()));
}

void handleSendTestEmail(HandlerContext &context, const csp::SendTestEmailRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        logRefusal(context, request, AdminsOnly);
        context.reply(csp::SendTestEmailResponse(request.requestId(), AdminsOnly));
        return;
    }
    // The text in this response is also its status: an empty one means success, which is how the
    // last call uses it.
    const auto answer = [&](const QString &errorText) {
        context.reply(csp::SendTestEmailResponse(request.requestId(), errorText));
    };
    const SmtpServerOptions options = context.core.optionStore().smtpServerOptions();
    // The setter checks only the host and port, so a stored record may still lack the user name,
    // password or sender address. This test asks for all of them.
    if (!options.isValidForEmailing()) {
        answer(QStringLiteral("The stored SMTP options are not complete: a valid host, port, user name, password "
                              "and sender address are needed."));
        return;
    }
    const QString to = request.recipientEmailAddress();
    if (!EmailAddressInputValidator(nullptr).validate(to).isValid()) {
        answer(QStringLiteral("The recipient's address is not a valid e-mail address."));
        return;
    }
    // Both values are filled in by one arg call, so a "%2" within the display name stays plain
    // text and is not replaced by the address.
    const QString text = QStringLiteral("From: %1 <%2>\nThis is a test e-mail sent by the Ombrix server.\n")
                             .arg(options.senderDisplayName(), options.senderEmail());
    QString error;
    if (!context.core.selfRegistration().outbox.send(to, QStringLiteral("Ombrix test e-mail"), text,
                                                     context.core.nowUtcInMillis(), &error)) {
        // The outbox's own reason goes only to the log; the client gets a general sentence without
        // details of the server's files.
        qWarning().noquote() << "Test e-mail not written:" << error;
        answer(QStringLiteral("The test e-mail could not be sent."));
        return;
    }
    // Success means that the message was written to the outbox folder, not that it reached the
    // recipient.
    qInfo().noquote() << "Test e-mail written to the outbox" << context.core.selfRegistration().outbox.folderPath();
    answer(QString());
}

void handleDirectoryServerOptions(HandlerContext &context, const csp::DirectoryServerOptionsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseIn<csp::DirectoryServerOptionsResponse>(context, request, AdminsOnly, DirectoryServerOptions());
        return;
    }
    // The record leaves through withoutPassword here and in the changed event; a new path to a
    // client needs the same step.
    context.reply(csp::DirectoryServerOptionsResponse(
        request.requestId(), csp::ResponseError(), withoutPassword(context.core.optionStore().directoryServerOptions())));
}

void handleSetDirectoryServerOptions(HandlerContext &context, const csp::SetDirectoryServerOptionsRequest &request)
{
    using Response = csp::SetDirectoryServerOptionsResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseIn<Response>(context, request, AdminsOnly);
        return;
    }
    const DirectoryServerOptions &options = request.directoryServerOptions();
    if (options.isNull()) {
        refuseIn<Response>(context, request, QStringLiteral("No directory server options given."));
        return;
    }
    // Host and port are checked whether or not the directory server is enabled in the record, and
    // so is the interval below.
    const QString problem = ServerOptionStore::hostPortProblem(options.hostPort().host(), options.hostPort().port());
    if (!problem.isEmpty()) {
        refuseIn<Response>(context, request, problem);
        return;
    }
    // Zero is refused along with negative values, so 1 ms is the smallest interval that passes.
    if (options.userSyncIntervalInMillis() <= 0) {
        refuseIn<Response>(context, request, QStringLiteral("The sync interval must be positive."));
        return;
    }
    // Clients hold this record without its password and may send it back with that field empty.
    // The flag goes along so that the store can tell such a record from one that sets a new
    // password.
    const bool ok = context.core.optionStore().setDirectoryServerOptions(options, request.changeAdminPassword());
    logStored("directory server options", ok);
    if (!ok) {
        refuseIn<Response>(context, request, NotStored);
        return;
    }
    if (options.isDirectoryServerEnabled())
        qInfo().noquote() << "Directory login and user sync cannot run on this server; the options are only kept";
    context.reply(Response(request.requestId(), csp::ResponseError()));
    // Built from the stored record, which holds the password, so it has to be blanked again before
    // it goes out.
    sendToActiveAdmins(context.core, csp::DirectoryServerOptionsChangedEvent(
                                         withoutPassword(context.core.optionStore().directoryServerOptions())));
}

void handleServerPushNotificationOptions(HandlerContext &context,
                                         const csp::ServerPushNotificationOptionsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseIn<csp::ServerPushNotificationOptionsResponse>(context, request, AdminsOnly,
                                                             ServerPushNotificationOptions());
        return;
    }
    // The key is blanked on a copy made for the response; the stored record keeps it.
    context.reply(csp::ServerPushNotificationOptionsResponse(
        request.requestId(), csp::ResponseError(),
        withoutPrivateKey(context.core.optionStore().pushNotificationOptions())));
}

void handleSetServerPushNotificationOptions(HandlerContext &context,
                                            const csp::SetServerPushNotificationOptionsRequest &request)
{
    using Response = csp::SetServerPushNotificationOptionsResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseIn<Response>(context, request, AdminsOnly);
        return;
    }
    const ServerPushNotificationOptions &options = request.serverPushNotificationOptions();
    if (options.isNull()) {
        refuseIn<Response>(context, request, QStringLiteral("No push notification options given."));
        return;
    }
    const bool ok = context.core.optionStore().setPushNotificationOptions(options);
    logStored("push notification options", ok);
    if (!ok) {
        refuseIn<Response>(context, request, NotStored);
        return;
    }
    qInfo().noquote() << "Push delivery cannot run on this server; the options are only kept";
    context.reply(Response(request.requestId(), csp::ResponseError()));
    // The order matters: a failed store has returned above, so this event never announces options
    // that were not kept.
    sendToActiveAdmins(context.core, csp::ServerPushNotificationOptionsChangedEvent(
                                         withoutPrivateKey(context.core.optionStore().pushNotificationOptions())));
}

void handleTestPushNotification(HandlerContext &context, const csp::TestPushNotificationRequest &request)
{
    using Response = csp::TestPushNotificationResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseIn<Response>(context, request, AdminsOnly);
        return;
    }
    const ServerPushNotificationOptions options = context.core.optionStore().pushNotificationOptions();
    // One enabled platform is enough: with Android off and iOS on, the test goes ahead.
    if (!options.isPushNotificationsEnabledForAndroid() && !options.isPushNotificationsEnabledForIOS()) {
        refuseIn<Response>(context, request, QStringLiteral("Push notifications are off for Android and iOS."));
        return;
    }
    const bool toAll = request.target() == csp::TestPushNotificationRequest::AllUsers;
    // Becomes the recipient of the outbox entry: a fixed word for all users, otherwise the
    // sender's own user name. Any target but AllUsers is taken to mean the sender.
    const QString to = toAll ? QStringLiteral("all-users")
                             : context.core.database().findUser(context.connection.userId()).userName();
    QString error;
    // The outbox is the one used for mail, with a name in the place of the address.
    if (!context.core.selfRegistration().outbox.send(to, QStringLiteral("Ombrix test push notification"),
                                                     QStringLiteral("This is a test push notification.\n"),
                                                     context.core.nowUtcInMillis(), &error)) {
        qWarning().noquote() << "Test push notification not written:" << error;
        refuseIn<Response>(context, request, QStringLiteral("The test push notification could not be sent."));
        return;
    }
    qInfo().noquote() << "Test push notification written to the outbox (no push transport on this server)";
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

void handleUserSelfRegistrationOptions(HandlerContext &context, const csp::UserSelfRegistrationOptionsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseIn<csp::UserSelfRegistrationOptionsResponse>(context, request, AdminsOnly, UserSelfRegistrationOptions());
        return;
    }
    // Read through the core and not through the option store, just as the self-registration
    // handlers read them, so the administrator sees the values those handlers act on.
    context.reply(csp::UserSelfRegistrationOptionsResponse(request.requestId(), csp::ResponseError(),
                                                           context.core.userSelfRegistrationOptions()));
}

void handleSetUserSelfRegistrationOptions(HandlerContext &context,
                                          const csp::SetUserSelfRegistrationOptionsRequest &request)
{
    using Response = csp::SetUserSelfRegistrationOptionsResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseIn<Response>(context, request, AdminsOnly);
        return;
    }
    // Self-registration reads these options anew for each request, so a change also reaches
    // clients halfway through: once verification is turned off, someone still waiting for a code
    // can register without it.
    const bool ok = context.core.setUserSelfRegistrationOptions(request.userSelfRegistrationOptions());
    logStored("self-registration options", ok);
    if (!ok) {
        refuseIn<Response>(context, request, NotStored);
        return;
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
    // Carries the options the core holds after the change, which need not be taken to equal those
    // in the request.
    sendToActiveAdmins(context.core,
                       csp::UserSelfRegistrationOptionsChangedEvent(context.core.userSelfRegistrationOptions()));
}

void handleWebClientOptions(HandlerContext &context, const csp::WebClientOptionsRequest &request)
{
    if (!isSenderActiveAdmin(context)) {
        refuseIn<csp::WebClientOptionsResponse>(context, request, AdminsOnly, WebClientOptions());
        return;
    }
    context.reply(csp::WebClientOptionsResponse(request.requestId(), csp::ResponseError(),
                                                context.core.optionStore().webClientOptions()));
}

void handleSetWebClientOptions(HandlerContext &context, const csp::SetWebClientOptionsRequest &request)
{
    using Response = csp::SetWebClientOptionsResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseIn<Response>(context, request, AdminsOnly);
        return;
    }
    // Tested on the request directly, so a missing record never reaches the store and cannot
    // replace the options kept there.
    if (request.webClientOptions().isNull()) {
        refuseIn<Response>(context, request, QStringLiteral("No web client options given."));
        return;
    }
    const bool ok = context.core.optionStore().setWebClientOptions(request.webClientOptions());
    logStored("web client options", ok);
    if (!ok) {
        refuseIn<Response>(context, request, NotStored);
        return;
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
    // Sent after the response, so the sender learns the result of its own request before the event
    // reaches its sessions.
    sendToActiveAdmins(context.core, csp::WebClientOptionsChangedEvent(context.core.optionStore().webClientOptions()));
}

} // namespace ombrix_server_impl
