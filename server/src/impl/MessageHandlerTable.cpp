/*
 * Maps each incoming message type, together with the channel it belongs to, to the function that
 * handles it and the access it requires. The rows are fixed at compile time in one constant array,
 * which messageHandlerTable exposes whole and findMessageHandler searches for a single row. The
 * lookup neither calls the handler nor checks the access; both are left to whoever receives the
 * row. HandlerContext::reply covers the way back and answers on the channel held in the context.
 * Nothing here changes at run time, so calls need no particular order. A new message needs its own
 * header, a declared handler and one row.
 */
#include "impl/MessageHandlerTable.h"

#include "TypingStateBroadcast.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/update/RenameAttachmentRequest.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "call/AcceptIncomingCallRequest.h"
#include "call/CancelOutgoingDialingRequest.h"
#include "call/EndCallRequest.h"
#include "call/StartOutgoingDialingRequest.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/AttachmentHandlers.h"
#include "impl/handlers/CallHandlers.h"
#include "impl/handlers/IntercomHandlers.h"
#include "impl/handlers/MembershipHandlers.h"
#include "impl/handlers/NudgeHandlers.h"
#include "impl/handlers/PermissionHandlers.h"
#include "impl/handlers/PresenceAndSessionHandlers.h"
#include "impl/handlers/RoomHandlers.h"
#include "impl/handlers/ScreenSharingHandlers.h"
#include "impl/handlers/SelfRegistrationHandlers.h"
#include "impl/handlers/ServerAdministrationHandlers.h"
#include "impl/handlers/ServerHealthHandlers.h"
#include "impl/handlers/SessionHandlers.h"
#include "impl/handlers/SyncHandlers.h"
#include "impl/handlers/TextMessageHandlers.h"
#include "impl/handlers/UserSearchHandlers.h"
#include "impl/handlers/UserUpdateHandlers.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"
#include "nudge/SendNudgeRequest.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/CreatePrivateRoomRequest.h"
#include "impl/handlers/UserCreationHandlers.h"
#include "user/create/CreateUserRequest.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/search/SearchUserRequest.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserStatusRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_registration/IsUserNameAvailableRequest.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include "diagnostics/ClearStorageCacheRequest.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_id/ResetServerIdRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"

#include <algorithm>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// A row ties a message class and its handler together as template arguments, so neither can be
// named without being declared. Keep one row per type and channel: the search stops at the first
// match, and a second such row would never be reached. Access states the stage a connection must
// have got to, from Always for the handshake and the TCP ping, through AfterHandshake and
// SelfRegistration, to LoggedIn for the rest. LoggedIn is the strictest level used, for
// administrative requests such as SetUserAdminRoleRequest as well as for plain reads, so a row
// says nothing about a user's permissions. Only the UDP ping and the two voice frame commands name
// Channel::Udp; the other rows take the default of handlerRow.
constexpr MessageHandlerRow Table[] = {
    handlerRow<csp::HandshakeRequest, handleHandshake>(Access::Always),
    handlerRow<csp::TcpPingRequest, handleTcpPing>(Access::Always),
    handlerRow<csp::InitConnectionRequest, handleInitConnection>(Access::AfterHandshake),
    handlerRow<csp::LoginRequest, handleLogin>(Access::AfterHandshake),
    handlerRow<csp::LogoutRequest, handleLogout>(Access::AfterHandshake),
    handlerRow<csp::UserSelfRegistrationRequirementsRequest, handleUserSelfRegistrationRequirements>(
        Access::SelfRegistration),
    handlerRow<csp::IsUserNameAvailableRequest, handleIsUserNameAvailable>(Access::SelfRegistration),
    handlerRow<csp::SendEmailAddressVerificationCodeRequest, handleSendEmailAddressVerificationCode>(
        Access::SelfRegistration),
    handlerRow<csp::CheckEmailAddressVerificationCodeRequest, handleCheckEmailAddressVerificationCode>(
        Access::SelfRegistration),
    handlerRow<csp::UserSelfRegistrationRequest, handleUserSelfRegistration>(Access::SelfRegistration),
    handlerRow<csp::TypingStateBroadcast, handleTypingState>(Access::LoggedIn),
    handlerRow<csp::UdpPingRequest, handleUdpPing>(Access::LoggedIn, Channel::Udp),

    handlerRow<csp::UsersToRoomsChartRequest, handleUsersToRoomsChart>(Access::LoggedIn),
    handlerRow<csp::UsersByUserIdsRequest, handleUsersByUserIds>(Access::LoggedIn),
    handlerRow<csp::SearchUserRequest, handleSearchUser>(Access::LoggedIn),
    handlerRow<csp::UserThumbnailsRequest, handleUserThumbnails>(Access::LoggedIn),
    handlerRow<csp::RoomsByRoomIdsRequest, handleRoomsByRoomIds>(Access::LoggedIn),
    handlerRow<csp::TextMessageSummaryChecksumsRequest, handleTextMessageSummaryChecksums>(Access::LoggedIn),
    handlerRow<csp::TextMessagePagesRequest, handleTextMessagePages>(Access::LoggedIn),
    handlerRow<csp::TextMessageIdToLastModifiedRequest, handleTextMessageIdToLastModified>(Access::LoggedIn),
    handlerRow<csp::TextMessagesRequest, handleTextMessages>(Access::LoggedIn),
    handlerRow<csp::TextMessageBundleRequest, handleTextMessageBundle>(Access::LoggedIn),
    handlerRow<csp::AttachmentSummaryChecksumsRequest, handleAttachmentSummaryChecksums>(Access::LoggedIn),
    handlerRow<csp::AttachmentPagesRequest, handleAttachmentPages>(Access::LoggedIn),
    handlerRow<csp::AttachmentIdToLastModifiedRequest, handleAttachmentIdToLastModified>(Access::LoggedIn),
    handlerRow<csp::AttachmentsRequest, handleAttachments>(Access::LoggedIn),
    handlerRow<csp::UserPicturesChecksumRequest, handleUserPicturesChecksum>(Access::LoggedIn),
    handlerRow<csp::UserPictureRequest, handleUserPicture>(Access::LoggedIn),
    handlerRow<csp::RoomPicturesChecksumRequest, handleRoomPicturesChecksum>(Access::LoggedIn),
    handlerRow<csp::RoomPictureRequest, handleRoomPicture>(Access::LoggedIn),
    handlerRow<csp::SetUserPictureRequest, handleSetUserPicture>(Access::LoggedIn),
    handlerRow<csp::SetRoomPictureRequest, handleSetRoomPicture>(Access::LoggedIn),

    handlerRow<csp::CreateTextMessageRequest, handleCreateTextMessage>(Access::LoggedIn),
    handlerRow<csp::UpdateTextMessageRequest, handleUpdateTextMessage>(Access::LoggedIn),
    handlerRow<csp::DeleteTextMessageRequest, handleDeleteTextMessage>(Access::LoggedIn),
    handlerRow<csp::SetTextMessageTypeRequest, handleSetTextMessageType>(Access::LoggedIn),
    handlerRow<csp::SetMeetingDateTimeDurationRequest, handleSetMeetingDateTimeDuration>(Access::LoggedIn),
    handlerRow<csp::SetTextMessagePriorityRequest, handleSetTextMessagePriority>(Access::LoggedIn),
    handlerRow<csp::SetIssueTypeRequest, handleSetIssueType>(Access::LoggedIn),
    handlerRow<csp::SetIssueStatusRequest, handleSetIssueStatus>(Access::LoggedIn),
    handlerRow<csp::SetIssueAssigneesRequest, handleSetIssueAssignees>(Access::LoggedIn),
    handlerRow<csp::SetTextMessageUserReactionRequest, handleSetTextMessageUserReaction>(Access::LoggedIn),
    handlerRow<csp::SetTextMessagesReadTimestampsRequest, handleSetTextMessagesReadTimestamps>(Access::LoggedIn),

    handlerRow<csp::PresenceStatusesRequest, handlePresenceStatuses>(Access::LoggedIn),
    handlerRow<csp::SetPresenceStatusRequest, handleSetPresenceStatus>(Access::LoggedIn),
    handlerRow<csp::SetIdleStateRequest, handleSetIdleState>(Access::LoggedIn),
    handlerRow<csp::UserSessionInfosRequest, handleUserSessionInfos>(Access::LoggedIn),
    handlerRow<csp::DeleteUserSessionRequest, handleDeleteUserSession>(Access::LoggedIn),
    handlerRow<csp::SetUserSessionDiagnosticSettingsRequest, handleSetUserSessionDiagnosticSettings>(Access::LoggedIn),
    handlerRow<csp::SetUserPushNotificationOptionsRequest, handleSetUserPushNotificationOptions>(Access::LoggedIn),
    handlerRow<csp::BasicGlobalPermissionsRequest, handleBasicGlobalPermissions>(Access::LoggedIn),
    handlerRow<csp::BasicPublicRoomPermissionsRequest, handleBasicPublicRoomPermissions>(Access::LoggedIn),
    handlerRow<csp::BasicPrivateRoomPermissionsRequest, handleBasicPrivateRoomPermissions>(Access::LoggedIn),
    handlerRow<csp::SetBasicGlobalPermissionsRequest, handleSetBasicGlobalPermissions>(Access::LoggedIn),
    handlerRow<csp::SetBasicPublicRoomPermissionsRequest, handleSetBasicPublicRoomPermissions>(Access::LoggedIn),
    handlerRow<csp::SetBasicPrivateRoomPermissionsRequest, handleSetBasicPrivateRoomPermissions>(Access::LoggedIn),
    handlerRow<csp::SetPersonalGlobalPermissionsRequest, handleSetPersonalGlobalPermissions>(Access::LoggedIn),
    handlerRow<csp::SetSpecificRoomPermissionsRequest, handleSetSpecificRoomPermissions>(Access::LoggedIn),
    handlerRow<csp::SetPersonalRoomPermissionsRequest, handleSetPersonalRoomPermissions>(Access::LoggedIn),
    handlerRow<csp::PingTimesRequest, handlePingTimes>(Access::LoggedIn),
    handlerRow<csp::SendNudgeRequest, handleSendNudge>(Access::LoggedIn),
    handlerRow<csp::ServerHealthRequest, handleServerHealth>(Access::LoggedIn),

    handlerRow<csp::SimulateServerCrashRequest, handleSimulateServerCrash>(Access::LoggedIn),
    handlerRow<csp::ServerCrashReportsRequest, handleServerCrashReports>(Access::LoggedIn),
    handlerRow<csp::DeleteServerCrashReportsRequest, handleDeleteServerCrashReports>(Access::LoggedIn),
    handlerRow<csp::ClearStorageCacheRequest, handleClearStorageCache>(Access::LoggedIn),
    handlerRow<csp::ResetServerIdRequest, handleResetServerId>(Access::LoggedIn),
    handlerRow<csp::SmtpServerOptionsRequest, handleSmtpServerOptions>(Access::LoggedIn),
    handlerRow<csp::SetSmtpServerOptionsRequest, handleSetSmtpServerOptions>(Access::LoggedIn),
    handlerRow<csp::SendTestEmailRequest, handleSendTestEmail>(Access::LoggedIn),
    handlerRow<csp::DirectoryServerOptionsRequest, handleDirectoryServerOptions>(Access::LoggedIn),
    handlerRow<csp::SetDirectoryServerOptionsRequest, handleSetDirectoryServerOptions>(Access::LoggedIn),
    handlerRow<csp::ServerPushNotificationOptionsRequest, handleServerPushNotificationOptions>(Access::LoggedIn),
    handlerRow<csp::SetServerPushNotificationOptionsRequest, handleSetServerPushNotificationOptions>(Access::LoggedIn),
    handlerRow<csp::TestPushNotificationRequest, handleTestPushNotification>(Access::LoggedIn),
    handlerRow<csp::UserSelfRegistrationOptionsRequest, handleUserSelfRegistrationOptions>(Access::LoggedIn),
    handlerRow<csp::SetUserSelfRegistrationOptionsRequest, handleSetUserSelfRegistrationOptions>(Access::LoggedIn),
    handlerRow<csp::WebClientOptionsRequest, handleWebClientOptions>(Access::LoggedIn),
    handlerRow<csp::SetWebClientOptionsRequest, handleSetWebClientOptions>(Access::LoggedIn),

    handlerRow<csp::CreateAttachmentRequest, handleCreateAttachment>(Access::LoggedIn),
    handlerRow<csp::UpdateAttachmentStateRequest, handleUpdateAttachmentState>(Access::LoggedIn),
    handlerRow<csp::SetAttachmentFileChecksumRequest, handleSetAttachmentFileChecksum>(Access::LoggedIn),
    handlerRow<csp::AttachmentFileInfoRequest, handleAttachmentFileInfo>(Access::LoggedIn),
    handlerRow<csp::AppendAttachmentChunkRequest, handleAppendAttachmentChunk>(Access::LoggedIn),
    handlerRow<csp::AttachmentChecksumCalculationProgressBroadcast, handleAttachmentChecksumProgress>(Access::LoggedIn),
    handlerRow<csp::AttachmentChunkRequest, handleAttachmentChunk>(Access::LoggedIn),
    handlerRow<csp::AttachmentThumbnailRequest, handleAttachmentThumbnail>(Access::LoggedIn),
    handlerRow<csp::SetAttachmentThumbnailRequest, handleSetAttachmentThumbnail>(Access::LoggedIn),
    handlerRow<csp::RenameAttachmentRequest, handleRenameAttachment>(Access::LoggedIn),
    handlerRow<csp::DeleteAttachmentRequest, handleDeleteAttachment>(Access::LoggedIn),
    handlerRow<csp::MoveAttachmentToAnotherTextMessageRequest, handleMoveAttachment>(Access::LoggedIn),

    handlerRow<csp::CreatePublicRoomRequest, handleCreatePublicRoom>(Access::LoggedIn),
    handlerRow<csp::DeleteRoomRequest, handleDeleteRoom>(Access::LoggedIn),
    handlerRow<csp::RenamePublicRoomRequest, handleRenamePublicRoom>(Access::LoggedIn),
    handlerRow<csp::CreatePrivateRoomRequest, handleCreatePrivateRoom>(Access::LoggedIn),
    handlerRow<csp::ClonePublicRoomRequest, handleClonePublicRoom>(Access::LoggedIn),
    handlerRow<csp::ClearChatHistoryRequest, handleClearChatHistory>(Access::LoggedIn),
    handlerRow<csp::SetAutoAddNewUsersToRoomRequest, handleSetAutoAddNewUsersToRoom>(Access::LoggedIn),
    handlerRow<csp::SetCanUsersSelfAddToRoomRequest, handleSetCanUsersSelfAddToRoom>(Access::LoggedIn),
    handlerRow<csp::SetCanUsersSelfRemoveFromRoomRequest, handleSetCanUsersSelfRemoveFromRoom>(Access::LoggedIn),
    handlerRow<csp::AddUserToPublicRoomRequest, handleAddUserToPublicRoom>(Access::LoggedIn),
    handlerRow<csp::RemoveUserFromPublicRoomRequest, handleRemoveUserFromPublicRoom>(Access::LoggedIn),
    handlerRow<csp::SetPublicRoomModeratorRequest, handleSetPublicRoomModerator>(Access::LoggedIn),
    handlerRow<csp::SetRoomArchivedRequest, handleSetRoomArchived>(Access::LoggedIn),
    handlerRow<csp::SetRoomPinnedRequest, handleSetRoomPinned>(Access::LoggedIn),
    handlerRow<csp::SetRoomNotificationsMutedRequest, handleSetRoomNotificationsMuted>(Access::LoggedIn),
    handlerRow<csp::SetUserIntercomSummaryRequest, handleSetUserIntercomSummary>(Access::LoggedIn),
    handlerRow<csp::UserIntercomSummariesRequest, handleUserIntercomSummaries>(Access::LoggedIn),
    handlerRow<csp::TransmitOpusFrameCommand, handleTransmitOpusFrame>(Access::LoggedIn, Channel::Udp),
    handlerRow<csp::TransmitAudioFrameCommand, handleTransmitAudioFrame>(Access::LoggedIn, Channel::Udp),

    handlerRow<csp::StartOutgoingDialingRequest, handleStartOutgoingDialing>(Access::LoggedIn),
    handlerRow<csp::CancelOutgoingDialingRequest, handleCancelOutgoingDialing>(Access::LoggedIn),
    handlerRow<csp::AcceptIncomingCallRequest, handleAcceptIncomingCall>(Access::LoggedIn),
    handlerRow<csp::EndCallRequest, handleEndCall>(Access::LoggedIn),
    handlerRow<csp::TransmitVideoFrameRequest, handleTransmitVideoFrame>(Access::LoggedIn),
    handlerRow<csp::TransmitSvcVideoFrameRequest, handleTransmitSvcVideoFrame>(Access::LoggedIn),
    handlerRow<csp::SvcVideoFrameEventConfirmationCommand, handleSvcVideoFrameEventConfirmation>(Access::LoggedIn),
    handlerRow<csp::CameraSnapshotBroadcast, handleCameraSnapshot>(Access::LoggedIn),

    handlerRow<csp::SendScreenVideoFrameRequest, handleSendScreenVideoFrame>(Access::LoggedIn),
    handlerRow<csp::KeyFrameForScreenSharingRequiredRequest, handleKeyFrameForScreenSharingRequired>(Access::LoggedIn),
    handlerRow<csp::NotifyScreenSharingFinishedCommand, handleNotifyScreenSharingFinished>(Access::LoggedIn),
    handlerRow<csp::SetRemoteControlEnabledRequest, handleSetRemoteControlEnabled>(Access::LoggedIn),
    handlerRow<csp::RemoteUserInputEvent, handleRemoteUserInput>(Access::LoggedIn),

    handlerRow<csp::SetUserNameRequest, handleSetUserName>(Access::LoggedIn),
    handlerRow<csp::SetUserPasswordRequest, handleSetUserPassword>(Access::LoggedIn),
    handlerRow<csp::SetUserProfileFieldsRequest, handleSetUserProfileFields>(Access::LoggedIn),
    handlerRow<csp::SetUserAdminRoleRequest, handleSetUserAdminRole>(Access::LoggedIn),
    handlerRow<csp::SetUserStatusRequest, handleSetUserStatus>(Access::LoggedIn),
    handlerRow<csp::ForceUserToChangeItsPasswordRequest, handleForceUserToChangeItsPassword>(Access::LoggedIn),
    handlerRow<csp::RenewWebApiAccessTokenRequest, handleRenewWebApiAccessToken>(Access::LoggedIn),
    handlerRow<csp::CreateUserRequest, handleCreateUser>(Access::LoggedIn),
    handlerRow<csp::ImportUsersRequest, handleImportUsers>(Access::LoggedIn),
    handlerRow<csp::AddUserToPublicRoomsRequest, handleAddUserToPublicRooms>(Access::LoggedIn),
};

} // namespace

// Gives read access to all the rows, for code that has to go through them rather than look up one
// type. The span owns nothing: it refers to the array itself, which has static storage, so it may
// be kept for as long as the program runs and costs no copy of the rows. The rows come in the
// order in which they are written above, which is grouped by subject and not sorted by type, so a
// caller must not run a binary search on them.
std::span<const MessageHandlerRow> messageHandlerTable()
{
    // The span takes its length from the array's type, so a row added to or removed from the table
    // is reflected here without a count to keep in step.
    return Table;
}

// Finds the row by trying one after the other from the top, so a type near the end of the table
// costs more than a hundred comparisons, and an unknown type costs a pass over all rows. The order
// of the rows matters for that cost only, as long as no two share both type and channel. The
// result points into the constant table: the caller must not delete it and may keep it. The caller
// must test for null before using it, and must still compare the row's access with the state of
// the connection, because a row is returned whatever its access says.
const MessageHandlerRow *findMessageHandler(csp::NetworkMessageType type, Channel channel)
{
    // The table is not sorted by type, so a linear search is the one that works without further
    // preparation; changing it to a binary search would first need the rows ordered by type and
    // channel.
    const auto it = std::find_if(std::begin(Table), std::end(Table), [type, channel](const MessageHandlerRow &row) {
        // Both must match, so a known type on the wrong channel is treated like an unknown one.
        // TransmitOpusFrameCommand, for example, has a row for Channel::Udp only: asked for with
        // that channel it gives handleTransmitOpusFrame, and with another channel it gives no row.
        // LoginRequest has no row that names Channel::Udp. Without the channel test, a message
        // meant for one channel would reach its handler from the other as well. A type to be
        // accepted on both channels needs two rows, one for each.
        return row.type == type && row.channel == channel;
    });
    // The end position refers to no row and must not be dereferenced, so it is turned into null
    // first. For a match, the address is that of the row in the table, not of a copy, which is why
    // it outlives this call.
    return it == std::end(Table) ? nullptr : &*it;
}

// Lets a handler answer without knowing how its request came in: the channel in the context
// decides, so the same call serves a handler reached over UDP and one reached over the connection.
// It returns nothing, so a handler cannot learn from it whether the message went out or arrived,
// and must not make later steps depend on that. It addresses only the connection of this context;
// a message for other sessions has to go another way.
void HandlerContext::reply(const csp::NetworkMessage &message)
{
    // A datagram goes through the server core, which is given the connection to know whom it is
    // for, while every other channel value ends in the connection's own send. UDP itself promises
    // neither delivery nor order, so an answer on that path may be lost or overtaken by a later
    // one; an answer that must arrive belongs to a request whose row does not use Channel::Udp. A
    // further channel added to the enumeration would fall into the second branch until it gets one
    // of its own.
    if (channel == Channel::Udp)
        core.sendDatagram(connection, message);
    else
        connection.send(message);
}

} // namespace ombrix_server_impl
