/*
 * Entry points for the requests that start, cancel, accept and end calls. The request types are
 * only declared here, as the handlers take them by reference; code that reads a request needs its
 * own header.
 */
#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class AcceptIncomingCallRequest;
class CancelOutgoingDialingRequest;
class EndCallRequest;
class StartOutgoingDialingRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

void handleStartOutgoingDialing(HandlerContext &context,
                                const client_server_protocol::StartOutgoingDialingRequest &request);
void handleCancelOutgoingDialing(HandlerContext &context,
                                 const client_server_protocol::CancelOutgoingDialingRequest &request);
void handleAcceptIncomingCall(HandlerContext &context,
                              const client_server_protocol::AcceptIncomingCallRequest &request);
// Accepts only DialingDeclinedByCallee and HungUp as the reason; callerUserId is used just for the
// former.
void handleEndCall(HandlerContext &context, const client_server_protocol::EndCallRequest &request);

} // namespace ombrix_server_impl
