#include "impl/handlers/ServerHealthHandlers.h"

#include "diagnostics/server_health/ServerHealthRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

void handleServerHealth(HandlerContext &context, const csp::ServerHealthRequest &request)
{
    if (!context.core.database().findUser(context.connection.userId()).isAdmin()) {
        refuseRequest(context, request, QStringLiteral("The server's health is shown to administrators only."));
        return;
    }
    const qint64 now = context.core.nowUtcInMillis();
    const ServerHealthSampler &sampler = context.core.healthSampler();
    context.reply(csp::ServerHealthResponse(request.requestId(), sampler.sample(now),
                                            QString::fromLatin1(ombrix_server::ServerOptions::Version),
                                            ServerCore::ProtocolVersion, ServerCore::ProtocolVersion,
                                            sampler.uptimeInMillis(now), context.core.connectionCount(),
                                            context.core.loggedInConnectionCount()));
}

} // namespace ombrix_server_impl
