#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class SetUserIntercomSummaryRequest;
class TransmitAudioFrameCommand;
class TransmitOpusFrameCommand;
class UserIntercomSummariesRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

void handleSetUserIntercomSummary(HandlerContext &context,
                                  const client_server_protocol::SetUserIntercomSummaryRequest &request);
void handleUserIntercomSummaries(HandlerContext &context,
                                 const client_server_protocol::UserIntercomSummariesRequest &request);
void handleTransmitOpusFrame(HandlerContext &context, const client_server_protocol::TransmitOpusFrameCommand &command);
void handleTransmitAudioFrame(HandlerContext &context,
                              const client_server_protocol::TransmitAudioFrameCommand &command);

} // namespace ombrix_server_impl
