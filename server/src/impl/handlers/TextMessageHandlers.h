#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class CreateTextMessageRequest;
class DeleteTextMessageRequest;
class SetIssueAssigneesRequest;
class SetIssueStatusRequest;
class SetIssueTypeRequest;
class SetMeetingDateTimeDurationRequest;
class SetTextMessagePriorityRequest;
class SetTextMessageTypeRequest;
class SetTextMessageUserReactionRequest;
class SetTextMessagesReadTimestampsRequest;
class UpdateTextMessageRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The text message family: creating, changing and deleting messages, reactions and read
// times. Every change is stored, answered and then announced to every session of the
// room's members, the sender's included; the author is always the session's user.
void handleCreateTextMessage(HandlerContext &context, const client_server_protocol::CreateTextMessageRequest &request);
void handleUpdateTextMessage(HandlerContext &context, const client_server_protocol::UpdateTextMessageRequest &request);
void handleDeleteTextMessage(HandlerContext &context, const client_server_protocol::DeleteTextMessageRequest &request);
void handleSetTextMessageType(HandlerContext &context, const client_server_protocol::SetTextMessageTypeRequest &request);
void handleSetMeetingDateTimeDuration(HandlerContext &context,
                                      const client_server_protocol::SetMeetingDateTimeDurationRequest &request);
void handleSetTextMessagePriority(HandlerContext &context,
                                  const client_server_protocol::SetTextMessagePriorityRequest &request);
void handleSetIssueType(HandlerContext &context, const client_server_protocol::SetIssueTypeRequest &request);
void handleSetIssueStatus(HandlerContext &context, const client_server_protocol::SetIssueStatusRequest &request);
void handleSetIssueAssignees(HandlerContext &context, const client_server_protocol::SetIssueAssigneesRequest &request);
void handleSetTextMessageUserReaction(HandlerContext &context,
                                      const client_server_protocol::SetTextMessageUserReactionRequest &request);
void handleSetTextMessagesReadTimestamps(HandlerContext &context,
                                         const client_server_protocol::SetTextMessagesReadTimestampsRequest &request);

} // namespace ombrix_server_impl
