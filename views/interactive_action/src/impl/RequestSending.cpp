/*
 * Copies requests through their own clone method and sends each copy under a newly drawn id.
 */
#include "impl/RequestSending.h"

#include "Network.h"
#include "core/Request.h"

namespace interactive_action_impl {

std::shared_ptr<client_server_protocol::Request> cloneRequest(const client_server_protocol::Request &request)
{
    return std::shared_ptr<client_server_protocol::Request>(
        static_cast<client_server_protocol::Request *>(request.clone()));
}

RequestWatcher *sendAsNewRequest(const client_server_protocol::Request &request, Network *network,
                                 QObject *requester)
{
    // The id is set on a copy because the argument is const and callers keep it for later sends.
    const std::shared_ptr<client_server_protocol::Request> copy = cloneRequest(request);
    copy->setRequestId(client_server_protocol::Request::nextRequestId());
    return network->sendUserTriggeredRequest(*copy, requester);
}

} // namespace interactive_action_impl
