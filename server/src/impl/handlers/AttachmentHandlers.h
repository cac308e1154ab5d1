#pragma once

#include "impl/MessageHandlerTable.h"

#include <QString>

namespace client_server_protocol {
class AppendAttachmentChunkRequest;
class AttachmentChecksumCalculationProgressBroadcast;
class AttachmentChunkRequest;
class AttachmentFileInfoRequest;
class AttachmentThumbnailRequest;
class CreateAttachmentRequest;
class DeleteAttachmentRequest;
class MoveAttachmentToAnotherTextMessageRequest;
class RenameAttachmentRequest;
class SetAttachmentFileChecksumRequest;
class SetAttachmentThumbnailRequest;
class UpdateAttachmentStateRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

class ServerCore;

// The attachment family. A file goes up in the states of its attachment: created
// (Initial), hashed by the client (5, or 7 when that failed), its SHA-1 given (8), its
// chunks appended at the end of what the server holds, then checked against the SHA-1
// (12, then 15 or 13). Every change is announced to the room's members. Only the author
// of the attachment's text message uploads; every member of the room downloads.
void handleCreateAttachment(HandlerContext &context, const client_server_protocol::CreateAttachmentRequest &request);
void handleUpdateAttachmentState(HandlerContext &context,
                                 const client_server_protocol::UpdateAttachmentStateRequest &request);
void handleSetAttachmentFileChecksum(HandlerContext &context,
                                     const client_server_protocol::SetAttachmentFileChecksumRequest &request);
void handleAttachmentFileInfo(HandlerContext &context, const client_server_protocol::AttachmentFileInfoRequest &request);
void handleAppendAttachmentChunk(HandlerContext &context,
                                 const client_server_protocol::AppendAttachmentChunkRequest &request);
void handleAttachmentChecksumProgress(
    HandlerContext &context, const client_server_protocol::AttachmentChecksumCalculationProgressBroadcast &broadcast);
void handleAttachmentChunk(HandlerContext &context, const client_server_protocol::AttachmentChunkRequest &request);
void handleAttachmentThumbnail(HandlerContext &context,
                               const client_server_protocol::AttachmentThumbnailRequest &request);
void handleSetAttachmentThumbnail(HandlerContext &context,
                                  const client_server_protocol::SetAttachmentThumbnailRequest &request);
void handleRenameAttachment(HandlerContext &context, const client_server_protocol::RenameAttachmentRequest &request);
void handleDeleteAttachment(HandlerContext &context, const client_server_protocol::DeleteAttachmentRequest &request);
// Moves an attachment into another text message, also of another room: allowed to the
// author of its text message, towards a message of a room the user is a member of.
void handleMoveAttachment(HandlerContext &context,
                          const client_server_protocol::MoveAttachmentToAnotherTextMessageRequest &request);

// Where the attachment's file and thumbnail lie in the data folder.
QString attachmentFilePath(ServerCore &core, qint64 attachmentId);
QString attachmentThumbnailPath(ServerCore &core, qint64 attachmentId);
// Checks again the uploads whose check a stop of the server cut off.
void resumeAttachmentVerifications(ServerCore &core);
// Removes both files.
void removeAttachmentFiles(ServerCore &core, qint64 attachmentId);

} // namespace ombrix_server_impl
