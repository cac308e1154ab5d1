#pragma once

#include <memory>

class Network;
class QObject;
class RequestWatcher;

namespace client_server_protocol {
class Request;
}

namespace interactive_action_impl {

std::shared_ptr<client_server_protocol::Request> cloneRequest(const client_server_protocol::Request &request);

// Sends a copy of the request under the next request id, so that two sends of one
// stored request are never in flight under the same id.
RequestWatcher *sendAsNewRequest(const client_server_protocol::Request &request, Network *network,
                                 QObject *requester);

} // namespace interactive_action_impl
