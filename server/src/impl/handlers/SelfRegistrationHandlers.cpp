/*
 * Lets a client without an account create one, optionally after proving an e-mail address with a
 * mailed code. Each handler begins with admitRequest and returns without an answer when that
 * closes the connection. A code is issued for a name and address, may be tried by the check
 * handler, and is presented again at registration, which repeats the checks itself and relies on
 * no earlier step. Registration hashes the password on the worker pool and ends in a callback that
 * stores the account. Limits, codes and the outbox live in the core's SelfRegistrationState,
 * shared by all connections.
 */
#include "impl/handlers/SelfRegistrationHandlers.h"

#include "DataSyncRequiredEvent.h"
#include "impl/ClientConnection.h"
#include "impl/LogText.h"
#include "impl/LoginThrottle.h"
#include "impl/PasswordHasher.h"
#include "impl/SelfRegistrationState.h"
#include "impl/ServerCore.h"
#include "input_validators/EmailAddressInputValidator.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/UserNameInputValidator.h"
#include "user_registration/IsUserNameAvailableRequest.h"
#include "user_registration/IsUserNameAvailableResponse.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

using SendCodeError = csp::SendEmailAddressVerificationCodeError;
using RegistrationError = csp::UserSelfRegistrationError;

// An inclusive bound in UTF-16 units, as QString counts them: 253 passes, 254 is refused.
constexpr int MaxEmailAddressLength = 253;

// The key of the limits per source. It holds the address without the port, so parallel connections
// from one address share a count.
QString sourceOf(const ClientConnection &connection)
{
    return connection.peerHostAddress().toString();
}

// Counts the request against its source's limit; a source over it loses the connection.
bool admitRequest(HandlerContext &context, const csp::NetworkMessage &request)
{
    ClientConnection &connection = context.connection;
    if (context.core.selfRegistration().requestsPerSource.admit(sourceOf(connection), context.core.nowUtcInMillis()))
        return true;
    // Closing takes the place of a response, so a caller must return at once on false. The window
    // is held in milliseconds and divided by 1000 for the text.
    connection.close(QStringLiteral("more than %1 self-registration requests from its address within %2 s (%3)")
                         .arg(SelfRegistrationState::MaxRequestsPerSource)
                         .arg(SelfRegistrationState::RequestWindowInMillis / 1000)
                         .arg(request.type().name()));
    return false;
}

bool isValidUserName(const QString &userName)
{
    return UserNameInputValidator().validate(userName).isValid();
}

bool isValidEmailAddress(const QString &emailAddress)
{
    // The length comes first, so the validator never runs on an overlong address.
    return emailAddress.size() <= MaxEmailAddressLength && EmailAddressInputValidator().validate(emailAddress).isValid();
}

bool isValidNewPassword(const QString &password)
{
    return PasswordInputValidator(PasswordInputValidator::NewPassword).validate(password).isValid();
}

// For log lines: a name that passed its validator as it is, anything else by its length.
QString loggedName(const QString &userName)
{
    // A name that failed validation may be very long or hold line breaks, so its text stays out of
    // the log: 300 such characters appear only as "an invalid name of 300 characters".
    return isValidUserName(userName) ? quotedForLog(userName)
                                     : QStringLiteral("an invalid name of %1 characters").arg(userName.size());
}

void logOutcome(HandlerContext &context, const QString &what, const QString &outcome)
{
    // noquote() prints the strings raw, which is why callers pass user names through loggedName
    // first.
    qInfo().noquote() << what << "on connection" << context.connection.name() + u':' << outcome;
}

// Logs and answers in one step, so that both report the same error. NoError is logged as "mailed"
// and therefore belongs only after the outbox has accepted the mail.
void replySendCode(HandlerContext &context, const csp::SendEmailAddressVerificationCodeRequest &request,
                   SendCodeError error, const QString &text)
{
    logOutcome(context, QStringLiteral("Verification code for") + u' ' + loggedName(request.userName()),
               error == SendCodeError::NoError ? QStringLiteral("mailed") : error.name());
    context.reply(csp::SendEmailAddressVerificationCodeResponse(request.requestId(), error, text));
}

// Takes the id and the name instead of the request, because the callback in
// handleUserSelfRegistration answers when the request object may no longer exist.
void replyRegistration(HandlerContext &context, int requestId, const QString &userName, RegistrationError error)
{
    logOutcome(context, QStringLiteral("Self-registration of") + u' ' + loggedName(userName),
               error == RegistrationError::NoError ? QStringLiteral("account created") : error.name());
    context.reply(csp::UserSelfRegistrationResponse(requestId, error));
}

QString verificationMailText(const QString &userName, const QString &code)
{
    // The lifetime is shown in whole minutes: 600000 ms would read as 10.
    return QStringLiteral("Your Ombrix verification code for the username \"%1\" is:\n\n"
                          "    %2\n\n"
                          "Enter it in the registration window. The code is valid for %3 minutes.\n"
                          "If you did not ask for it, ignore this mail.")
        .arg(userName, code)
        .arg(VerificationCodeStore::CodeLifetimeInMillis / 60000);
}

} // namespace

void handleUserSelfRegistrationRequirements(HandlerContext &context,
                                            const csp::UserSelfRegistrationRequirementsRequest &request)
{
    if (!admitRequest(context, request))
        return;
    const UserSelfRegistrationOptions options = context.core.userSelfRegistrationOptions();
    // Verification is reported as required only while registration is on, so a client is not told
    // of a requirement it cannot meet.
    context.reply(csp::UserSelfRegistrationRequirementsResponse(
        request.requestId(), options.isUserSelfRegistrationEnabled(),
        options.isUserSelfRegistrationEnabled() && options.isEmailVerificationRequired()));
}

// An invalid name gets the same answer as a taken one, and the && keeps it from the database
// lookup.
void handleIsUserNameAvailable(HandlerContext &context, const csp::IsUserNameAvailableRequest &request)
{
    if (!admitRequest(context, request))
        return;
    // Answered also while self-registration is off, so that the client learns of that
    // from the requirements it asks next.
    const bool isAvailable =
        isValidUserName(request.userName()) && !context.core.database().findUserByName(request.userName());
    context.reply(csp::IsUserNameAvailableResponse(request.requestId(), isAvailable));
}

// The checks run from the server's settings over the name to the address, and the first failure
// answers. Only a request that passes them all reaches admitCodeRequest, so a mistyped or taken
// name does not count against the limits on codes.
void handleSendEmailAddressVerificationCode(HandlerContext &context,
                                            const csp::SendEmailAddressVerificationCodeRequest &request)
{
    if (!admitRequest(context, request))
        return;
    ServerCore &core = context.core;
    const UserSelfRegistrationOptions options = core.userSelfRegistrationOptions();
    if (!options.isUserSelfRegistrationEnabled()) {
        replySendCode(context, request, SendCodeError::UserSelfRegistrationDisabled,
                      QStringLiteral("User self-registration is disabled on this server."));
        return;
    }
    // Registration asks for no code in this mode, so none is issued.
    if (!options.isEmailVerificationRequired()) {
        replySendCode(context, request, SendCodeError::EmailAddressVerificationDisabled,
                      QStringLiteral("This server does not verify email addresses."));
        return;
    }
    // The error value does not say what was wrong here; the text beside it does.
    if (!isValidUserName(request.userName())) {
        replySendCode(context, request, SendCodeError::UnspecifiedError, QStringLiteral("Invalid username."));
        return;
    }
    if (core.database().findUserByName(request.userName())) {
        replySendCode(context, request, SendCodeError::UsernameIsAlreadyInUse,
                      QStringLiteral("This username is already in use."));
        return;
    }
    if (!isValidEmailAddress(request.emailAddress())) {
        replySendCode(context, request, SendCodeError::UnspecifiedError, QStringLiteral("Invalid email address."));
        return;
    }
    if (core.database().isEmailAddressInUse(request.emailAddress())) {
        replySendCode(context, request, SendCodeError::EmailAddressIsAlreadyInUse,
                      QStringLiteral("This email address is already in use."));
        return;
    }
    SelfRegistrationState &state = core.selfRegistration();
    // One reading of the clock serves the admission, the code and the outbox entry, so the three
    // agree on the moment.
    const qint64 now = core.nowUtcInMillis();
    switch (state.codes.admitCodeRequest(request.emailAddress(), sourceOf(context.connection), now)) {
    case VerificationCodeStore::Admission::Admitted:
        break;
    case VerificationCodeStore::Admission::TooManyForEmailAddress:
        replySendCode(context, request, SendCodeError::UnspecifiedError,
                      QStringLiteral("Too many verification codes were sent to this email address. Try again in %1 "
                                     "minutes.")
                          .arg(VerificationCodeStore::CodeRequestWindowInMillis / 60000));
        return;
    // A full store and an exhausted source are answered alike, with the same waiting time.
    case VerificationCodeStore::Admission::TooManyForSource:
    case VerificationCodeStore::Admission::StoreFull:
        replySendCode(context, request, SendCodeError::UnspecifiedError,
                      QStringLiteral("Too many verification codes were requested. Try again in %1 minutes.")
                          .arg(VerificationCodeStore::CodeRequestWindowInMillis / 60000));
        return;
    }
    // The code belongs to the pair of name and address: a later check must give both as they were
    // given here.
    const QString code = state.codes.issueCode(request.userName(), request.emailAddress(), now);
    QString error;
    // With an empty code the || skips the outbox. The error text then stays empty, and the log
    // line says "no code" instead.
    if (code.isEmpty()
        || !state.outbox.send(request.emailAddress(), QStringLiteral("Your Ombrix verification code"),
                              verificationMailText(request.userName(), code), now, &error)) {
        // The user never received this code, so it must not stay behind in the store as one that
        // could still be used.
        state.codes.forget(request.userName(), request.emailAddress());
        qWarning().noquote() << "Cannot mail a verification code:" << (code.isEmpty() ? QStringLiteral("no code") : error);
        replySendCode(context, request, SendCodeError::EmailSendingError,
                      QStringLiteral("The verification email could not be sent. Try again later."));
        return;
    }
    replySendCode(context, request, SendCodeError::NoError, QString());
}

// Answers a plain yes or no; while registration or verification is off, the answer is no and the
// code is not looked at. A success is not recorded here: handleUserSelfRegistration has the same
// code checked again, so checking must leave a valid code in the store.
void handleCheckEmailAddressVerificationCode(HandlerContext &context,
                                             const csp::CheckEmailAddressVerificationCodeRequest &request)
{
    if (!admitRequest(context, request))
        return;
    ServerCore &core = context.core;
    const UserSelfRegistrationOptions options = core.userSelfRegistrationOptions();
    const bool isValid = options.isUserSelfRegistrationEnabled() && options.isEmailVerificationRequired()
        && core.selfRegistration().codes.checkCode(request.userName(), request.emailAddress(),
                                                   request.verificationCode(), core.nowUtcInMillis());
    logOutcome(context, QStringLiteral("Verification code for") + u' ' + loggedName(request.userName()),
               isValid ? QStringLiteral("valid") : QStringLiteral("invalid"));
    context.reply(csp::CheckEmailAddressVerificationCodeResponse(request.requestId(), isValid));
}

// Works in two parts. The first checks the request in order, starts the hash and returns without
// an answer. The second is the callback below, which stores the account and replies; whatever it
// needs is captured by value, since the arguments of this call may be gone by then.
void handleUserSelfRegistration(HandlerContext &context, const csp::UserSelfRegistrationRequest &request)
{
    if (!admitRequest(context, request))
        return;
    ServerCore &core = context.core;
    const int requestId = request.requestId();
    const QString userName = request.userName();
    const UserSelfRegistrationOptions options = core.userSelfRegistrationOptions();
    if (!options.isUserSelfRegistrationEnabled()) {
        replyRegistration(context, requestId, userName, RegistrationError::UserSelfRegistrationDisabled);
        return;
    }
    // A malformed name and a taken one share one error.
    if (!isValidUserName(userName) || core.database().findUserByName(userName)) {
        replyRegistration(context, requestId, userName, RegistrationError::InvalidUserName);
        return;
    }
    if (!isValidNewPassword(request.password())) {
        replyRegistration(context, requestId, userName, RegistrationError::InvalidPassword);
        return;
    }
    // Stays empty when verification is off, whatever address the request names, so an unverified
    // address is not stored with the account. The callback also reads it as the sign that there is
    // a code to forget.
    QString emailAddress;
    if (options.isEmailVerificationRequired()) {
        // Another account may have taken the address since the code was mailed, so it is looked up
        // again. A bad address, one in use and a wrong code all give the same error.
        if (!isValidEmailAddress(request.emailAddress()) || core.database().isEmailAddressInUse(request.emailAddress())
            || !core.selfRegistration().codes.checkCode(userName, request.emailAddress(), request.verificationCode(),
                                                        core.nowUtcInMillis())) {
            replyRegistration(context, requestId, userName, RegistrationError::EmailAddressVerificationFailed);
            return;
        }
        emailAddress = request.emailAddress();
    }

    // Password work shares the login's bound on checks waiting for the worker threads.
    if (!core.loginThrottle().tryStartCheck()) {
        replyRegistration(context, requestId, userName, RegistrationError::UnspecifiedError);
        return;
    }
    // The slow hash runs off the server's thread; the answer follows when it is done,
    // unless the connection ended meanwhile.
    auto *watcher = new QFutureWatcher<QString>(&core);
    ServerCore *corePointer = &core;
    // Becomes null when the connection object is deleted, where a plain pointer would dangle until
    // the callback used it.
    const QPointer<ClientConnection> waiting(&context.connection);
    // With the core as the receiver the callback runs on the core's thread, where it may use the
    // database and the connection, and it is not called once the core is destroyed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, &core,
                     [corePointer, watcher, waiting, requestId, userName, emailAddress] {
        // The watcher is still emitting its signal at this point, so it may only be deleted later,
        // from the event loop.
        watcher->deleteLater();
        // Gives back what tryStartCheck took. It comes before the early return, since otherwise
        // each client that left during its hash would use up part of the bound for good.
        corePointer->loginThrottle().finishCheck();
        // A closed connection may still exist as an object, hence the second test. A client that
        // left gets no account either, as nothing has been stored yet.
        if (!waiting || waiting->stage() == ClientConnection::Stage::Closed)
            return;
        HandlerContext context{*corePointer, *waiting};
        const QString hash = watcher->result();
        ServerDatabase &database = corePointer->database();
        // An empty hash means that hashing failed; stopping here keeps an account without a usable
        // password out of the database.
        if (hash.isEmpty()) {
            replyRegistration(context, requestId, userName, RegistrationError::CannotCreateUserInDatabase);
            return;
        }
        const qint64 userId =
            database.addSelfRegisteredUser(userName, hash, emailAddress, corePointer->nowUtcInMillis());
        if (userId < 0) {
            // Another connection may have taken the name meanwhile.
            replyRegistration(context, requestId, userName,
                              database.findUserByName(userName) ? RegistrationError::InvalidUserName
                                                                : RegistrationError::CannotCreateUserInDatabase);
            return;
        }
        // Done only once the account exists: after a failed insert the same code can be used for
        // another try.
        if (!emailAddress.isEmpty())
            corePointer->selfRegistration().codes.forget(userName, emailAddress);
        // The new user has just joined these rooms, so the members the core remembers for them are
        // out of date and have to be dropped.
        for (const qint64 roomId : database.joinAutoAddRooms(userId))
            corePointer->forgetRoomMembers(roomId);
        replyRegistration(context, requestId, userName, RegistrationError::NoError);
        // Administrators see every user: every logged-in client learns of the new one.
        corePointer->sendToUsers(corePointer->loggedInUserIds(), csp::DataSyncRequiredEvent(false));
    });
    // The worker gets its own copies, because it may run after this function has returned and
    // should not read the core or the request from its thread.
    const QString password = request.password();
    const int iterations = core.options().passwordHashIterations;
    // The future is set after the signal is connected, so that even a hash finished at once cannot
    // slip past the callback.
    watcher->setFuture(QtConcurrent::run(core.workerPool(), [password, iterations] {
        return PasswordHasher::hash(password, iterations);
    }));
}

} // namespace ombrix_server_impl
