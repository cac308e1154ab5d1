/*
 * Declares free functions that take one decoded administration request apiece and answer it
 * through the HandlerContext, which carries the connection it came from and the server core. The
 * requests fall into two groups: maintenance, such as crash reports, the storage cache and the
 * server id, and option records, read with one request and written with another. The functions
 * return nothing, so a result or a refusal reaches the client as a message and the caller can't
 * tell one from the other. MessageHandlerTable.h supplies the HandlerContext type.
 */
#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
// The handlers take their requests by const reference, so these declarations are enough here, and
// files that include this header don't depend on the message classes. Code that reads a request,
// such as the body of a handler, needs that message's own header as well.
class ClearStorageCacheRequest;
class DeleteServerCrashReportsRequest;
class DirectoryServerOptionsRequest;
class ResetServerIdRequest;
class SendTestEmailRequest;
class ServerCrashReportsRequest;
class ServerPushNotificationOptionsRequest;
class SetDirectoryServerOptionsRequest;
class SetServerPushNotificationOptionsRequest;
class SetSmtpServerOptionsRequest;
class SetUserSelfRegistrationOptionsRequest;
class SetWebClientOptionsRequest;
class SimulateServerCrashRequest;
class SmtpServerOptionsRequest;
class TestPushNotificationRequest;
class UserSelfRegistrationOptionsRequest;
class WebClientOptionsRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The server's maintenance and its option records. Only active administrators are
// answered; anybody else gets an error response (or an empty answer where the response
// has no error element) and a log line. Get responses and changed events go to active
// administrators only.

void handleSimulateServerCrash(HandlerContext &context, const client_server_protocol::SimulateServerCrashRequest &request);
void handleServerCrashReports(HandlerContext &context, const client_server_protocol::ServerCrashReportsRequest &request);
void handleDeleteServerCrashReports(HandlerContext &context,
                                    const client_server_protocol::DeleteServerCrashReportsRequest &request);
void handleClearStorageCache(HandlerContext &context, const client_server_protocol::ClearStorageCacheRequest &request);
void handleResetServerId(HandlerContext &context, const client_server_protocol::ResetServerIdRequest &request);

// From here on the handlers belong to option records: a plain request reads the record and its Set
// counterpart carries a new one. A new record needs both, and its request classes declared above.
void handleSmtpServerOptions(HandlerContext &context, const client_server_protocol::SmtpServerOptionsRequest &request);
void handleSetSmtpServerOptions(HandlerContext &context,
                                const client_server_protocol::SetSmtpServerOptionsRequest &request);
void handleSendTestEmail(HandlerContext &context, const client_server_protocol::SendTestEmailRequest &request);
void handleDirectoryServerOptions(HandlerContext &context,
                                  const client_server_protocol::DirectoryServerOptionsRequest &request);
void handleSetDirectoryServerOptions(HandlerContext &context,
                                     const client_server_protocol::SetDirectoryServerOptionsRequest &request);
void handleServerPushNotificationOptions(HandlerContext &context,
                                         const client_server_protocol::ServerPushNotificationOptionsRequest &request);
void handleSetServerPushNotificationOptions(
    HandlerContext &context, const client_server_protocol::SetServerPushNotificationOptionsRequest &request);
void handleTestPushNotification(HandlerContext &context,
                                const client_server_protocol::TestPushNotificationRequest &request);
void handleUserSelfRegistrationOptions(HandlerContext &context,
                                       const client_server_protocol::UserSelfRegistrationOptionsRequest &request);
void handleSetUserSelfRegistrationOptions(
    HandlerContext &context, const client_server_protocol::SetUserSelfRegistrationOptionsRequest &request);
void handleWebClientOptions(HandlerContext &context, const client_server_protocol::WebClientOptionsRequest &request);
void handleSetWebClientOptions(HandlerContext &context,
                               const client_server_protocol::SetWebClientOptionsRequest &request);

} // namespace ombrix_server_impl
