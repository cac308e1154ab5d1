#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class AttachmentIdToLastModifiedRequest;
class AttachmentPagesRequest;
class AttachmentSummaryChecksumsRequest;
class AttachmentsRequest;
class RoomPictureRequest;
class RoomPicturesChecksumRequest;
class RoomsByRoomIdsRequest;
class SetRoomPictureRequest;
class SetUserPictureRequest;
class TextMessageBundleRequest;
class TextMessageIdToLastModifiedRequest;
class TextMessagePagesRequest;
class TextMessageSummaryChecksumsRequest;
class TextMessagesRequest;
class UserPictureRequest;
class UserPicturesChecksumRequest;
class UsersByUserIdsRequest;
class UsersToRoomsChartRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The synchronisation family: what a client asks to bring its users, rooms, memberships,
// text messages, attachments and pictures in line with the server. A user sees only its
// own rooms, their messages and attachments, and the users it meets there (every user
// for an administrator); other users' password hashes go out blank.
void handleUsersToRoomsChart(HandlerContext &context, const client_server_protocol::UsersToRoomsChartRequest &request);
void handleUsersByUserIds(HandlerContext &context, const client_server_protocol::UsersByUserIdsRequest &request);
void handleRoomsByRoomIds(HandlerContext &context, const client_server_protocol::RoomsByRoomIdsRequest &request);

void handleTextMessageSummaryChecksums(HandlerContext &context,
                                       const client_server_protocol::TextMessageSummaryChecksumsRequest &request);
void handleTextMessagePages(HandlerContext &context, const client_server_protocol::TextMessagePagesRequest &request);
void handleTextMessageIdToLastModified(HandlerContext &context,
                                       const client_server_protocol::TextMessageIdToLastModifiedRequest &request);
void handleTextMessages(HandlerContext &context, const client_server_protocol::TextMessagesRequest &request);
void handleTextMessageBundle(HandlerContext &context, const client_server_protocol::TextMessageBundleRequest &request);

void handleAttachmentSummaryChecksums(HandlerContext &context,
                                      const client_server_protocol::AttachmentSummaryChecksumsRequest &request);
void handleAttachmentPages(HandlerContext &context, const client_server_protocol::AttachmentPagesRequest &request);
void handleAttachmentIdToLastModified(HandlerContext &context,
                                      const client_server_protocol::AttachmentIdToLastModifiedRequest &request);
void handleAttachments(HandlerContext &context, const client_server_protocol::AttachmentsRequest &request);

void handleUserPicturesChecksum(HandlerContext &context,
                                const client_server_protocol::UserPicturesChecksumRequest &request);
void handleUserPicture(HandlerContext &context, const client_server_protocol::UserPictureRequest &request);
void handleRoomPicturesChecksum(HandlerContext &context,
                                const client_server_protocol::RoomPicturesChecksumRequest &request);
void handleRoomPicture(HandlerContext &context, const client_server_protocol::RoomPictureRequest &request);
// A user sets or removes its own picture (an administrator anybody's), a room's
// moderator the room's; the change is announced to whoever sees the user or the room.
void handleSetUserPicture(HandlerContext &context, const client_server_protocol::SetUserPictureRequest &request);
void handleSetRoomPicture(HandlerContext &context, const client_server_protocol::SetRoomPictureRequest &request);

} // namespace ombrix_server_impl
