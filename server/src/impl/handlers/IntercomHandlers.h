/*
 * Declares the handlers for intercom summaries and media messages. Each gets the context of the
 * session that sent the message and the message itself as a const reference, so replies and access
 * to the core go through the context.
 */
#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
// Forward declarations are enough because the messages are only taken by reference here; the
// source file includes the full classes.
class CameraSnapshotBroadcast;
class SetUserIntercomSummaryRequest;
class SvcVideoFrameEventConfirmationCommand;
class TransmitSvcVideoFrameRequest;
class TransmitVideoFrameRequest;
class TransmitAudioFrameCommand;
class TransmitOpusFrameCommand;
class UserIntercomSummariesRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// Refused as a whole when a set is too large or a right is missing.
void handleSetUserIntercomSummary(HandlerContext &context,
                                  const client_server_protocol::SetUserIntercomSummaryRequest &request);
void handleUserIntercomSummaries(HandlerContext &context,
                                 const client_server_protocol::UserIntercomSummariesRequest &request);
void handleTransmitOpusFrame(HandlerContext &context, const client_server_protocol::TransmitOpusFrameCommand &command);
void handleTransmitAudioFrame(HandlerContext &context,
                              const client_server_protocol::TransmitAudioFrameCommand &command);
void handleTransmitVideoFrame(HandlerContext &context, const client_server_protocol::TransmitVideoFrameRequest &request);
// Unlike the plain video frame, this one gets a response before it is relayed.
void handleTransmitSvcVideoFrame(HandlerContext &context,
                                 const client_server_protocol::TransmitSvcVideoFrameRequest &request);
void handleSvcVideoFrameEventConfirmation(HandlerContext &context,
                                          const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command);
void handleCameraSnapshot(HandlerContext &context, const client_server_protocol::CameraSnapshotBroadcast &broadcast);

} // namespace ombrix_server_impl
