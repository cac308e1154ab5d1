/*
 * Declares the entry points for screen frames, key-frame requests, the end of a share, remote
 * control grants and remote input, each taking the session's context and one decoded message. The
 * message classes are only forward-declared, which is enough for references; code that builds or
 * reads a message includes that message's own header.
 */
#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class KeyFrameForScreenSharingRequiredRequest;
class NotifyScreenSharingFinishedCommand;
class RemoteUserInputEvent;
class SendScreenVideoFrameRequest;
class SetRemoteControlEnabledRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

void handleSendScreenVideoFrame(HandlerContext &context,
                                const client_server_protocol::SendScreenVideoFrameRequest &request);
void handleKeyFrameForScreenSharingRequired(
    HandlerContext &context, const client_server_protocol::KeyFrameForScreenSharingRequiredRequest &request);
void handleNotifyScreenSharingFinished(HandlerContext &context,
                                       const client_server_protocol::NotifyScreenSharingFinishedCommand &command);
void handleSetRemoteControlEnabled(HandlerContext &context,
                                   const client_server_protocol::SetRemoteControlEnabledRequest &request);
void handleRemoteUserInput(HandlerContext &context, const client_server_protocol::RemoteUserInputEvent &event);

} // namespace ombrix_server_impl
