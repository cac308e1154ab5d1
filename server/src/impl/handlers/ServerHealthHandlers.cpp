/*
 * Answers a health request in two stages. The handler itself checks that the user is an
 * administrator and notes two paths and the request id. A worker then measures the stored bytes,
 * and a second function, given the core and the connection afresh, takes the sample and sends the
 * response.
 */
#include "impl/handlers/ServerHealthHandlers.h"

#include "diagnostics/server_health/ServerHealthRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/OffThreadWork.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

void handleServerHealth(HandlerContext &context, const csp::ServerHealthRequest &request)
{
    if (!context.core.database().findUser(context.connection.userId()).isAdmin()) {
        refuseRequest(context, request, QStringLiteral("The server's health is shown to administrators only."));
        return;
    }
    const ServerHealthSampler &sampler = context.core.healthSampler();
    // The lambdas capture these locals by value, because the context and the request can't be
    // relied on once this function has returned.
    const QString databaseFilePath = sampler.databaseFilePath();
    const QString attachmentFolder = sampler.attachmentFolder();
    const int requestId = request.requestId();
    // Walking the attachment folder takes long for many files.
    runOffThreadThen(
        context,
        [databaseFilePath, attachmentFolder] {
            return ServerHealthSampler::measureStoredBytes(databaseFilePath, attachmentFolder);
        },
        [requestId](ServerCore &core, ClientConnection &connection, const ServerHealthSampler::StoredBytes &stored) {
            const qint64 now = core.nowUtcInMillis();
            ServerHealthSampler &sampler = core.healthSampler();
            // The protocol version is passed twice, as the lower and the upper end of the
            // supported range; both are equal because handleHandshake() accepts exactly one
            // version.
            connection.send(csp::ServerHealthResponse(requestId, sampler.sample(now, stored),
                                                      QString::fromLatin1(ombrix_server::ServerOptions::Version),
                                                      ServerCore::ProtocolVersion, ServerCore::ProtocolVersion,
                                                      sampler.uptimeInMillis(now), core.connectionCount(),
                                                      core.loggedInConnectionCount()));
        });
}

} // namespace ombrix_server_impl
