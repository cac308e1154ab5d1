// Every message type of the table against its registered class: a well-formed envelope
// of each type gives an object of the class of that name, its clone equals it, and the
// error responses exist for exactly the requests that name one.
#include "DateTimeDuration.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"
#include "serializers/ServerHealthSerializer.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

using namespace client_server_protocol;

namespace {

// The elements each reader requires, in wire order (optional trailing elements left
// out): i8 u8 i16 u16 i32 u32 i64 u64 b d s ba sl i8l i16l i32l i64l sz.
struct Shape
{
    // Numeric message type id, compared with NetworkMessageType::value() when sampleArgs looks for
    // a shape.
    short type;
    // Codes separated by single spaces, in the spelling that appendElement understands. An empty
    // string is a valid shape and means a message without arguments, as for type 69.
    const char *elements;
};

// sampleArgs searches this list from the top and takes the first entry with a matching id, so the
// order of entries does not matter but a second entry for an id would have no effect. For example,
// type 229 with "i32 i64 i64l" becomes an Int32 of 1, an Int64 of 0 and an empty Int64 list. When
// a reader gains a required element, its entry has to gain the code too, or the sample no longer
// reads. An id of the table with no entry is reported as "no sample shape".
const Shape kShapes[] = {
    {1, "i32 i32"}, // HandshakeRequest
    {2, "i32 ba i16 i16 s u16"}, // HandshakeResponse
    {6, "i32 i8"}, // InitConnectionResponse
    {7, "i32 s s"}, // LoginRequest
    {8, "i32 i8 ba"}, // LoginResponse
    {14, "i32"}, // PresenceStatusesRequest
    {15, "i32 ba"}, // PresenceStatusesResponse
    {16, "ba"}, // PresenceStatusChangedEvent
    {17, "i32"}, // UserPicturesChecksumRequest
    {18, "i32 ba"}, // UserPicturesChecksumResponse
    {19, "i32 i64 i64"}, // UserPictureRequest
    {20, "i32 i8 i64 ba"}, // UserPictureResponse
    {52, "i64 i64 b"}, // TypingStateBroadcast
    {69, ""}, // DataSyncRequiredEvent
    {70, "s"}, // ServerErrorEvent
    {78, "i32 ba"}, // InitConnectionRequest
    {90, "i32 s s"}, // CreateUserRequest
    {91, "i32 ba ba"}, // CreateUserResponse
    {99, "i32 i64l"}, // UsersByUserIdsRequest
    {100, "i32 ba"}, // UsersByUserIdsResponse
    {105, "i32 i64 s"}, // SetUserNameRequest
    {106, "i32 ba i64"}, // SetUserNameResponse
    {107, "i32 i64 s s"}, // SetUserPasswordRequest
    {108, "i32 ba i64"}, // SetUserPasswordResponse
    {132, "ba"}, // UserPictureChangedEvent
    {146, "i64 i64l i64l i64l i64l"}, // UserIntercomSummaryChangedEvent
    {147, "i32"}, // UserIntercomSummariesRequest
    {148, "i32"}, // UserIntercomSummariesResponse
    {153, "ba"}, // UdpCryptKeyChangedEvent
    {159, "i32"}, // LogoutRequest
    {160, "i32 ba"}, // LogoutResponse
    {172, "i32 i64 ba"}, // SetUserProfileFieldsRequest
    {173, "i32 ba"}, // SetUserProfileFieldsResponse
    {174, "i32 i64 b"}, // SetUserAdminRoleRequest
    {175, "i32 ba"}, // SetUserAdminRoleResponse
    {176, "i32 i64 ba ba"}, // SetUserPictureRequest
    {177, "i32 ba"}, // SetUserPictureResponse
    {178, "i32 i64 i8"}, // SetUserStatusRequest
    {179, "i32 ba"}, // SetUserStatusResponse
    {206, "i32 s"}, // SearchUserRequest
    {207, "i32 ba"}, // SearchUserResponse
    {208, "i32 i64l"}, // UserThumbnailsRequest
    {209, "i32 i32"}, // UserThumbnailsResponse
    {212, "i32 s"}, // IsUserNameAvailableRequest
    {213, "i32 b"}, // IsUserNameAvailableResponse
    {229, "i32 i64 i64l"}, // SendNudgeRequest
    {230, "i32 ba"}, // SendNudgeResponse
    {231, "i64 i64"}, // NudgeEvent
    {234, "i32 ba"}, // SetPushNotificationEncryptionKeyRequest
    {235, "i32 ba"}, // SetPushNotificationEncryptionKeyResponse
    {243, "i32 i64 i64"}, // RenewWebApiAccessTokenRequest
    {244, "i32 ba"}, // RenewWebApiAccessTokenResponse
    {248, "i32 i64 i64"}, // SendInviteRequest
    {249, "i32 ba"}, // SendInviteResponse
    {250, "i64 i64"}, // InviteReceivedEvent
    {251, "i32 i64 i64"}, // AcceptInviteRequest
    {252, "i32 ba"}, // AcceptInviteResponse
    {253, "i64 i64"}, // InviteAcceptedEvent
    {254, "i32 i64 i64"}, // DeclineInviteRequest
    {255, "i32 ba"}, // DeclineInviteResponse
    {256, "i64 i64"}, // InviteDeclinedEvent
    {268, "i32 b"}, // SetIdleStateRequest
    {269, "i32 ba"}, // SetIdleStateResponse
    {270, "i32 i8"}, // SetPresenceStatusRequest
    {271, "i32 ba"}, // SetPresenceStatusResponse
    {272, "i32 i64l i64l i64l i64l"}, // SetUserIntercomSummaryRequest
    {273, "i32 ba"}, // SetUserIntercomSummaryResponse
    {286, "i32 i64"}, // UserSessionInfosRequest
    {287, "i32 ba i64 ba"}, // UserSessionInfosResponse
    {288, "i32 ba"}, // DeleteUserSessionRequest
    {289, "i32 ba"}, // DeleteUserSessionResponse
    {290, "ba"}, // UserSessionCreatedEvent
    {291, "ba"}, // UserSessionDeletedEvent
    {292, "ba"}, // UserSessionInfoChangedEvent
    {304, "i32 i64"}, // ForceUserToChangeItsPasswordRequest
    {305, "i32 ba i64 s"}, // ForceUserToChangeItsPasswordResponse
    {348, "i32"}, // UserSelfRegistrationRequirementsRequest
    {349, "i32 b b"}, // UserSelfRegistrationRequirementsResponse
    {350, "i32 s s s s"}, // UserSelfRegistrationRequest
    {351, "i32 i8"}, // UserSelfRegistrationResponse
    {352, "i32 s s"}, // SendEmailAddressVerificationCodeRequest
    {353, "i32 i8 s"}, // SendEmailAddressVerificationCodeResponse
    {354, "i32 s s s"}, // CheckEmailAddressVerificationCodeRequest
    {355, "i32 b"}, // CheckEmailAddressVerificationCodeResponse
    {362, "i32 ba"}, // ImportUsersRequest
    {363, "i32 ba"}, // ImportUsersResponse
    {387, "i32 ba"}, // SetUserPushNotificationOptionsRequest
    {388, "i32 ba"}, // SetUserPushNotificationOptionsResponse
    {396, "i32 s"}, // SetClientDeviceTokenRequest
    {397, "i32 ba"}, // SetClientDeviceTokenResponse
    {398, "i32"}, // FirebaseOptionsRequest
    {399, "i32 s s s"}, // FirebaseOptionsResponse
    {400, "s s s"}, // FirebaseOptionsChangedEvent
    {92, "i32 ba"}, // UsersToRoomsChartRequest
    {93, "i32 ba"}, // UsersToRoomsChartResponse
    {96, "i32 i64l"}, // RoomsByRoomIdsRequest
    {97, "i32 ba ba"}, // RoomsByRoomIdsResponse
    {180, "i32 s"}, // CreatePublicRoomRequest
    {181, "i32 ba i64"}, // CreatePublicRoomResponse
    {182, "i32 i64"}, // DeleteRoomRequest
    {183, "i32 ba"}, // DeleteRoomResponse
    {184, "i32 i64 s"}, // RenamePublicRoomRequest
    {185, "i32 ba"}, // RenamePublicRoomResponse
    {186, "i32 i64"}, // CreatePrivateRoomRequest
    {187, "i32 ba i64"}, // CreatePrivateRoomResponse
    {188, "i32 i64"}, // SetRoomArchivedRequest
    {189, "i32 ba"}, // SetRoomArchivedResponse
    {194, "i32 i64 i64 b"}, // SetPublicRoomModeratorRequest
    {195, "i32 ba"}, // SetPublicRoomModeratorResponse
    {210, "i32 i64"}, // SetRoomPinnedRequest
    {211, "i32 ba"}, // SetRoomPinnedResponse
    {225, "i32 i64 i64"}, // AddUserToPublicRoomRequest
    {226, "i32 ba"}, // AddUserToPublicRoomResponse
    {227, "i32 i64 i64"}, // RemoveUserFromPublicRoomRequest
    {228, "i32 ba"}, // RemoveUserFromPublicRoomResponse
    {236, "i32"}, // BasicGlobalPermissionsRequest
    {237, "i32 ba"}, // BasicGlobalPermissionsResponse
    {238, "i32 ba"}, // SetBasicGlobalPermissionsRequest
    {239, "i32 ba"}, // SetBasicGlobalPermissionsResponse
    {240, "ba"}, // BasicGlobalPermissionsChangedEvent
    {241, "i32 i64"}, // SetRoomNotificationsMutedRequest
    {242, "i32 ba"}, // SetRoomNotificationsMutedResponse
    {293, "i32"}, // BasicPublicRoomPermissionsRequest
    {294, "i32 ba"}, // BasicPublicRoomPermissionsResponse
    {295, "i32 ba"}, // SetBasicPublicRoomPermissionsRequest
    {296, "i32 ba"}, // SetBasicPublicRoomPermissionsResponse
    {297, "ba"}, // BasicPublicRoomPermissionsChangedEvent
    {298, "i32 i64 ba"}, // SetSpecificRoomPermissionsRequest
    {299, "i32 ba"}, // SetSpecificRoomPermissionsResponse
    {300, "i32 i64 ba"}, // SetPersonalGlobalPermissionsRequest
    {301, "i32 ba"}, // SetPersonalGlobalPermissionsResponse
    {302, "i32 i64 i64 ba"}, // SetPersonalRoomPermissionsRequest
    {303, "i32 ba"}, // SetPersonalRoomPermissionsResponse
    {306, "i32"}, // BasicPrivateRoomPermissionsRequest
    {307, "i32 ba"}, // BasicPrivateRoomPermissionsResponse
    {308, "i32 ba"}, // SetBasicPrivateRoomPermissionsRequest
    {309, "i32 ba"}, // SetBasicPrivateRoomPermissionsResponse
    {310, "ba"}, // BasicPrivateRoomPermissionsChangedEvent
    {360, "i32 i64 i64 i64 i64"}, // ClearChatHistoryRequest
    {361, "i32 ba"}, // ClearChatHistoryResponse
    {364, "i32 i64 b"}, // SetAutoAddNewUsersToRoomRequest
    {365, "i32 ba"}, // SetAutoAddNewUsersToRoomResponse
    {366, "i32 i64 b"}, // SetCanUsersSelfAddToRoomRequest
    {367, "i32 ba"}, // SetCanUsersSelfAddToRoomResponse
    {368, "i32 i64 b"}, // SetCanUsersSelfRemoveFromRoomRequest
    {369, "i32 ba"}, // SetCanUsersSelfRemoveFromRoomResponse
    {370, "i32 i64 s"}, // ClonePublicRoomRequest
    {371, "i32 ba i64"}, // ClonePublicRoomResponse
    {372, "i32 i64 i64l"}, // AddUserToPublicRoomsRequest
    {373, "i32 ba i64l"}, // AddUserToPublicRoomsResponse
    {405, "i32"}, // RoomPicturesChecksumRequest
    {406, "i32 ba"}, // RoomPicturesChecksumResponse
    {407, "i32 i64 i64"}, // RoomPictureRequest
    {408, "i32 i8 i64 ba"}, // RoomPictureResponse
    {409, "ba"}, // RoomPictureChangedEvent
    {410, "i32 i64 ba ba"}, // SetRoomPictureRequest
    {411, "i32 ba"}, // SetRoomPictureResponse
    {29, "i64"}, // TextMessageDeletedEvent
    {36, "i64"}, // AttachmentDeletedEvent
    {39, "i32 i64 i64 ba"}, // AppendAttachmentChunkRequest
    {40, "i32 ba i64"}, // AppendAttachmentChunkResponse
    {41, "i64 i64"}, // AttachmentUploadProgressEvent
    {42, "i32 i64 i64"}, // AttachmentChunkRequest
    {43, "i32 ba i64 i64 ba"}, // AttachmentChunkResponse
    {46, "i64 i64"}, // AttachmentChecksumCalculationProgressBroadcast
    {55, "i32"}, // TextMessageSummaryChecksumsRequest
    {56, "i32 ba"}, // TextMessageSummaryChecksumsResponse
    {57, "i32 i64"}, // TextMessagePagesRequest
    {58, "i32 i64 ba"}, // TextMessagePagesResponse
    {59, "i32 i64 i64 i64"}, // TextMessageIdToLastModifiedRequest
    {60, "i32 i64 i64 i64 ba"}, // TextMessageIdToLastModifiedResponse
    {61, "i32"}, // AttachmentSummaryChecksumsRequest
    {62, "i32 ba"}, // AttachmentSummaryChecksumsResponse
    {63, "i32 i64"}, // AttachmentPagesRequest
    {64, "i32 i64 ba"}, // AttachmentPagesResponse
    {65, "i32 i64 i64 i64"}, // AttachmentIdToLastModifiedRequest
    {66, "i32 i64 i64 i64 ba"}, // AttachmentIdToLastModifiedResponse
    {74, "i32 i64 i8"}, // UpdateAttachmentStateRequest
    {75, "i32 ba"}, // UpdateAttachmentStateResponse
    {76, "i32 i64"}, // AttachmentFileInfoRequest
    {77, "i32 i64 b i64"}, // AttachmentFileInfoResponse
    {110, "i32 i64"}, // AttachmentThumbnailRequest
    {111, "i32 ba i64 ba"}, // AttachmentThumbnailResponse
    {112, "i32 i64 i64 s i64"}, // CreateAttachmentRequest
    {113, "i32 ba ba"}, // CreateAttachmentResponse
    {114, "i32 ba"}, // AttachmentsRequest
    {115, "i32 ba"}, // AttachmentsResponse
    {116, "ba"}, // AttachmentCreatedEvent
    {117, "ba"}, // AttachmentChangedEvent
    {119, "ba"}, // TextMessageCreatedEvent
    {120, "i32 ba"}, // TextMessagesRequest
    {121, "i32 ba"}, // TextMessagesResponse
    {122, "ba"}, // TextMessageChangedEvent
    {137, "i32 i64 ba"}, // SetAttachmentThumbnailRequest
    {138, "i32 ba"}, // SetAttachmentThumbnailResponse
    {167, "i32 i64 i64 i32"}, // LatestTextMessagesInRoomRequest
    {168, "i32 i64 ba ba ba"}, // LatestTextMessagesInRoomResponse
    {190, "i32 i64 s"}, // RenameAttachmentRequest
    {191, "i32 ba"}, // RenameAttachmentResponse
    {192, "i32 i64"}, // DeleteAttachmentRequest
    {193, "i32 ba"}, // DeleteAttachmentResponse
    {198, "i32 i64 i64 i16 i8 s ba"}, // CreateTextMessageRequest
    {199, "i32 ba i64"}, // CreateTextMessageResponse
    {200, "i32 i64 i16 i8 s ba"}, // UpdateTextMessageRequest
    {201, "i32 ba i64"}, // UpdateTextMessageResponse
    {202, "i32 i64"}, // DeleteTextMessageRequest
    {203, "i32 ba"}, // DeleteTextMessageResponse
    {232, "i32 i64l"}, // SetTextMessagesReadTimestampsRequest
    {233, "i32 ba"}, // SetTextMessagesReadTimestampsResponse
    {264, "i32 i64 i64l"}, // SetIssueAssigneesRequest
    {265, "i32 ba"}, // SetIssueAssigneesResponse
    {266, "i32 i64 ba"}, // SetAttachmentFileChecksumRequest
    {267, "i32 ba"}, // SetAttachmentFileChecksumResponse
    {274, "i32 i64 s"}, // SetTextMessageUserReactionRequest
    {275, "i32 ba"}, // SetTextMessageUserReactionResponse
    {276, "i32 i64 i16"}, // SetTextMessageTypeRequest
    {277, "i32 ba"}, // SetTextMessageTypeResponse
    {278, "i32 i64 i8"}, // SetTextMessagePriorityRequest
    {279, "i32 ba"}, // SetTextMessagePriorityResponse
    {280, "i32 i64 i8"}, // SetIssueTypeRequest
    {281, "i32 ba"}, // SetIssueTypeResponse
    {282, "i32 i64 i8"}, // SetIssueStatusRequest
    {283, "i32 ba"}, // SetIssueStatusResponse
    {284, "i32 i64 ba"}, // SetMeetingDateTimeDurationRequest
    {285, "i32 ba"}, // SetMeetingDateTimeDurationResponse
    {374, "i32 i64 i64"}, // MoveAttachmentToAnotherTextMessageRequest
    {375, "i32 ba"}, // MoveAttachmentToAnotherTextMessageResponse
    {376, "i32 i64 i64 i64 i32 b"}, // TextMessagesInRoomRequest
    {377, "i32 i64 i64 ba ba ba"}, // TextMessagesInRoomResponse
    {385, "i32 i64l"}, // TextMessageBundleRequest
    {386, "i32 ba ba"}, // TextMessageBundleResponse
    {3, "i32 i64"}, // TcpPingRequest
    {4, "i32 i64"}, // TcpPingResponse
    {9, "i32 ba"}, // SetUserSessionDiagnosticSettingsRequest
    {10, "i32 ba"}, // SetUserSessionDiagnosticSettingsResponse
    {51, "i64 ba"}, // CameraSnapshotBroadcast
    {135, "i64"}, // NotifyScreenSharingFinishedCommand
    {136, "i64 i64"}, // ScreenSharingFinishedEvent
    {143, "i32"}, // ServerHealthRequest
    {144, "i32 ba s i16 i16"}, // ServerHealthResponse
    {149, "i32"}, // PingScoresRequest
    {150, "i32 ba"}, // PingScoresResponse
    {151, "i32 i32"}, // PingTimesRequest
    {152, "i32"}, // PingTimesResponse
    {157, "i32"}, // SimulateServerCrashRequest
    {158, "i32 ba"}, // SimulateServerCrashResponse
    {161, "ba"}, // TransmitAudioFrameCommand
    {162, "i64 i32 ba"}, // AudioFrameEvent
    {163, "i32 ba"}, // TransmitSvcVideoFrameRequest
    {164, "i32 i64"}, // TransmitSvcVideoFrameResponse
    {165, "i64 i64 ba"}, // SvcVideoFrameEvent
    {166, "i64 i64"}, // SvcVideoFrameEventConfirmationCommand
    {171, "i64 i64 i64 ba"}, // RemoteUserInputEvent
    {223, "i32 s"}, // SetVoIPDeviceTokenRequest
    {224, "i32 ba"}, // SetVoIPDeviceTokenResponse
    {245, "i32 i64 ba"}, // SendScreenVideoFrameRequest
    {246, "i32 ba"}, // SendScreenVideoFrameResponse
    {247, "i64 i64 ba"}, // ScreenVideoFrameEvent
    {257, "i32 i32"}, // ServerCrashReportsRequest
    {258, "i32 sl"}, // ServerCrashReportsResponse
    {259, "i32"}, // DeleteServerCrashReportsRequest
    {260, "i32 ba"}, // DeleteServerCrashReportsResponse
    {261, "i32 i64 i64l"}, // SetRemoteControlEnabledRequest
    {262, "i32 ba"}, // SetRemoteControlEnabledResponse
    {263, "i64 i64 i64l"}, // RemoteControlEnabledEvent
    {311, "i32 i64 i64"}, // KeyFrameForScreenSharingRequiredRequest
    {312, "i32 ba"}, // KeyFrameForScreenSharingRequiredResponse
    {313, "i64"}, // KeyFrameForScreenSharingRequiredEvent
    {319, "i32"}, // DirectoryServerOptionsRequest
    {320, "i32 ba ba"}, // DirectoryServerOptionsResponse
    {321, "i32 ba b"}, // SetDirectoryServerOptionsRequest
    {322, "i32 ba"}, // SetDirectoryServerOptionsResponse
    {323, "ba"}, // DirectoryServerOptionsChangedEvent
    {329, "i32"}, // ServerPushNotificationOptionsRequest
    {330, "i32 ba ba"}, // ServerPushNotificationOptionsResponse
    {331, "i32 ba"}, // SetServerPushNotificationOptionsRequest
    {332, "i32 ba"}, // SetServerPushNotificationOptionsResponse
    {333, "ba"}, // ServerPushNotificationOptionsChangedEvent
    {334, "i32 i32"}, // TestPushNotificationRequest
    {335, "i32 ba"}, // TestPushNotificationResponse
    {336, "i32"}, // SmtpServerOptionsRequest
    {337, "i32 ba ba"}, // SmtpServerOptionsResponse
    {338, "i32 ba"}, // SetSmtpServerOptionsRequest
    {339, "i32 ba"}, // SetSmtpServerOptionsResponse
    {340, "ba"}, // SmtpServerOptionsChangedEvent
    {341, "i32 s"}, // SendTestEmailRequest
    {342, "i32 s"}, // SendTestEmailResponse
    {343, "i32"}, // UserSelfRegistrationOptionsRequest
    {344, "i32 ba ba"}, // UserSelfRegistrationOptionsResponse
    {345, "i32 ba"}, // SetUserSelfRegistrationOptionsRequest
    {346, "i32 ba"}, // SetUserSelfRegistrationOptionsResponse
    {347, "ba"}, // UserSelfRegistrationOptionsChangedEvent
    {378, "i32 ba"}, // TransmitVideoFrameRequest
    {379, "i32"}, // TransmitVideoFrameResponse
    {380, "i64 ba"}, // VideoFrameEvent
    {381, "i32"}, // UdpPingRequest
    {382, "i32 ba"}, // UdpPingResponse
    {383, "i32"}, // ClearStorageCacheRequest
    {384, "i32 i64 i64"}, // ClearStorageCacheResponse
    {389, "i32 i32"}, // TelemetrySnapshotsRequest
    {390, "i32"}, // TelemetrySnapshotsResponse
    {391, "ba"}, // TelemetrySnapshotEvent
    {392, "i32 b"}, // SetTelemetryEventsEnabledRequest
    {393, "i32 ba"}, // SetTelemetryEventsEnabledResponse
    {394, "i64 ba"}, // TransmitOpusFrameCommand
    {395, "i64 i32 ba"}, // OpusFrameEvent
    {412, "i32"}, // WebClientOptionsRequest
    {413, "i32 ba ba"}, // WebClientOptionsResponse
    {414, "i32 ba"}, // SetWebClientOptionsRequest
    {415, "i32 ba"}, // SetWebClientOptionsResponse
    {416, "ba"}, // WebClientOptionsChangedEvent
    {417, "i32 i64 i64l"}, // StartOutgoingDialingRequest
    {418, "i32 ba"}, // StartOutgoingDialingResponse
    {419, "i32 i64 i64 i8"}, // EndCallRequest
    {420, "i32 ba"}, // EndCallResponse
    {421, "i32 i64 i64"}, // AcceptIncomingCallRequest
    {422, "i32 ba"}, // AcceptIncomingCallResponse
    {423, "i64 i64"}, // IncomingDialingStartedEvent
    {424, "i64 i64 i64"}, // CallAcceptedEvent
    {425, "i64 i64 i8 i64"}, // CallEndedEvent
    {426, "i32"}, // ResetServerIdRequest
    {427, "i32 ba"}, // ResetServerIdResponse
    {428, "i32 i64 i64l"}, // CancelOutgoingDialingRequest
    {429, "i32 ba"}, // CancelOutgoingDialingResponse
};

// The request types that NetworkMessage::createErrorResponse answers.
const char *const kErrorResponseRequests[] = {
    "HandshakeRequest",
    "TcpPingRequest",
    "LoginRequest",
    "SetUserSessionDiagnosticSettingsRequest",
    "UpdateAttachmentStateRequest",
    "InitConnectionRequest",
    "SetAttachmentThumbnailRequest",
    "SimulateServerCrashRequest",
    "LogoutRequest",
    "SetUserProfileFieldsRequest",
    "SetUserAdminRoleRequest",
    "SetUserPictureRequest",
    "SetUserStatusRequest",
    "CreatePublicRoomRequest",
    "DeleteRoomRequest",
    "RenamePublicRoomRequest",
    "CreatePrivateRoomRequest",
    "SetRoomArchivedRequest",
    "RenameAttachmentRequest",
    "DeleteAttachmentRequest",
    "SetPublicRoomModeratorRequest",
    "CreateTextMessageRequest",
    "UpdateTextMessageRequest",
    "DeleteTextMessageRequest",
    "SetRoomPinnedRequest",
    "SetVoIPDeviceTokenRequest",
    "AddUserToPublicRoomRequest",
    "RemoveUserFromPublicRoomRequest",
    "SendNudgeRequest",
    "SetTextMessagesReadTimestampsRequest",
    "SetPushNotificationEncryptionKeyRequest",
    "SetBasicGlobalPermissionsRequest",
    "SetRoomNotificationsMutedRequest",
    "SendScreenVideoFrameRequest",
    "SendInviteRequest",
    "AcceptInviteRequest",
    "DeclineInviteRequest",
    "DeleteServerCrashReportsRequest",
    "SetRemoteControlEnabledRequest",
    "SetIssueAssigneesRequest",
    "SetAttachmentFileChecksumRequest",
    "SetIdleStateRequest",
    "SetPresenceStatusRequest",
    "SetUserIntercomSummaryRequest",
    "SetTextMessageUserReactionRequest",
    "SetTextMessageTypeRequest",
    "SetTextMessagePriorityRequest",
    "SetIssueTypeRequest",
    "SetIssueStatusRequest",
    "SetMeetingDateTimeDurationRequest",
    "DeleteUserSessionRequest",
    "SetBasicPublicRoomPermissionsRequest",
    "SetSpecificRoomPermissionsRequest",
    "SetPersonalGlobalPermissionsRequest",
    "SetPersonalRoomPermissionsRequest",
    "SetBasicPrivateRoomPermissionsRequest",
    "AddUserToPublicRoomsRequest",
    "UdpPingRequest",
    "EndCallRequest",
};

// Carries a type and ready-made arguments into the envelope writer without going through the class
// registered for that type. The bytes fed to the factory therefore come from the shape table and
// not from the toArgs of the class under test, which could hide a mistake shared by its reader and
// writer.
class RawMessage : public NetworkMessage
{
public:
    RawMessage(NetworkMessageType type, const ArgList &args) : NetworkMessage(type, false), m_args(args) {}
    // Hands the arguments back unchanged, so the envelope holds exactly what sampleArgs built.
    ArgList toArgs() const override { return m_args; }
    QString toString() const override { return QStringLiteral("RawMessage"); }

private:
    ArgList m_args;
};

// Appends one neutral element for a code: zero, false or empty. The list grows in call order, so
// codes must be passed in wire order.
void appendElement(ArgList &args, const QString &code)
{
    // The first element, if it is an Int32, gets 1 and later ones get 0. So "i32 i32" gives 1 and
    // 0, and a request carries the id 1, which can be told apart from the 0 of a null request. In
    // "i64 i32 ba" the Int32 is not first and stays 0. An unknown code fails the running test but
    // appends nothing, and the loop in sampleArgs goes on with a list that is one element short.
    if (code == "i8")
        args.appendInt8(0);
    else if (code == "u8")
        args.appendUInt8(0);
    else if (code == "i16")
        args.appendInt16(0);
    else if (code == "u16")
        args.appendUInt16(0);
    else if (code == "i32")
        args.appendInt32(args.size() == 0 ? 1 : 0);
    else if (code == "u32")
        args.appendUInt32(0);
    else if (code == "i64")
        args.appendInt64(0);
    else if (code == "u64")
        args.appendUInt64(0);
    else if (code == "b")
        args.appendBool(false);
    else if (code == "d")
        args.appendDouble(0);
    else if (code == "s")
        args.appendString(QString());
    else if (code == "ba")
        args.appendByteArray(QByteArray());
    else if (code == "sl")
        args.appendStringList(QList<QString>());
    else if (code == "i8l")
        args.appendInt8List(QList<signed char>());
    else if (code == "i16l")
        args.appendInt16List(QList<short>());
    else if (code == "i32l")
        args.appendInt32List(QList<int>());
    else if (code == "i64l")
        args.appendInt64List(QList<long long>());
    else if (code == "sz")
        args.appendSize(QSize(0, 0));
    else
        ADD_FAILURE() << "unknown element code " << code.toStdString();
}

// A well-formed argument list of the type; false when the table has no shape for it.
bool sampleArgs(NetworkMessageType type, ArgList *args)
{
    // Types whose empty record bytes do not read.
    if (type == NetworkMessageType::ServerHealthResponse) {
        // Again 1 as the request id, matching what appendElement writes for a leading Int32. The
        // elements that follow keep the order of the shape for this type, "i32 ba s i16 i16", and
        // have to be changed together with it.
        args->appendInt32(1);
        // The record bytes come from the real serializer, so they follow its format when it
        // changes. The values given here all differ from one another, so none of them is a repeat
        // of its neighbour.
        args->appendByteArray(ServerHealthSerializer::toByteArray(
            OmbrixServerHealth(1, 2, 3, 4, 5, 6, 7, 8, 9, 1.5, 2.5, 3.5, 10, 11, 12, 13)));
        args->appendString(QStringLiteral("1.0"));
        args->appendInt16(1);
        args->appendInt16(2);
        return true;
    }
    if (type == NetworkMessageType::SetMeetingDateTimeDurationRequest) {
        // Same order as the shape "i32 i64 ba". Only the last element needs real content, since an
        // empty duration record does not read.
        args->appendInt32(1);
        args->appendInt64(2);
        // DateTimeDuration encodes itself, so this sample does not depend on how the record is
        // laid out.
        args->appendByteArray(DateTimeDuration(1700000000000, 3600000).toByteArray());
        return true;
    }
    if (type == NetworkMessageType::TextMessagesInRoomResponse) {
        // This record is an encoded argument list of its own. A single Int32 of 0 is enough
        // content to make it readable, where an empty byte array would not be.
        ArgList noCommentCounts;
        noCommentCounts.appendInt32(0);
        args->appendInt32(1);
        args->appendInt64(2);
        args->appendInt64(0);
        // These two records may stay empty; of the three byte arrays in this message only the last
        // one needs content.
        args->appendByteArray(QByteArray());
        args->appendByteArray(QByteArray());
        // data() gives the encoded bytes of the inner list, which go in as one byte array element
        // of the outer list.
        args->appendByteArray(noCommentCounts.data());
        return true;
    }
    // Reached by the types whose neutral elements are enough. The three cases above have returned
    // by now, so a change to their entries in kShapes has no effect on their samples.
    for (const Shape &shape : kShapes) {
        if (shape.type != type.value())
            continue;
        // SkipEmptyParts matters for the empty shape: without it the split would yield one empty
        // code, which appendElement would report as unknown.
        for (const QString &code : QString::fromLatin1(shape.elements).split(' ', Qt::SkipEmptyParts))
            appendElement(*args, code);
        // True is returned even when nothing was appended. A message without arguments thereby
        // differs from a type that has no shape.
        return true;
    }
    // No shape matched, and args is still as the caller passed it. The caller turns this into a
    // failure that names the type.
    return false;
}

// Gives the qualified name of the object's real class, for instance
// client_server_protocol::SendNudgeRequest. typeid looks at the dynamic type here because
// NetworkMessage has virtual functions and the argument is a reference; passing by value would not
// work.
QString className(const NetworkMessage &message)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(typeid(message).name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The comparisons with a readable name
    // then fail and show that raw name in the report.
    const QString name = status == 0 ? QString::fromLatin1(demangled) : QString::fromLatin1(typeid(message).name());
    // __cxa_demangle allocates the buffer with malloc and leaves it to the caller. The QString
    // above already holds its own copy, and free accepts the null pointer left by a failed call.
    std::free(demangled);
    return name;
}

bool isTableMessageType(short id)
{
    // Leaves out the two ids that name no message class: the placeholder for unknown types and the
    // mark for compressed arguments. Of the 326 ids in the table 324 remain, and each of those
    // must have a shape and a class.
    return id != NetworkMessageType::Unknown && id != NetworkMessageType::NetworkMessageWithCompressedArgsDataMark;
}

// The message of the type read from its sample envelope; null when the type has no
// class (its name goes to *missing) or the sample does not read (to *failures).
std::unique_ptr<NetworkMessage> readSample(NetworkMessageType type, QStringList *missing, QStringList *failures)
{
    // Works in three steps: build the arguments, wrap them in an envelope of the type, and let the
    // factory read the envelope. Each way to fail adds a line to one of the two lists, so a caller
    // that gets null can simply go on to the next type.
    ArgList args;
    if (!sampleArgs(type, &args)) {
        failures->append(type.name() + QStringLiteral(": no sample shape"));
        return nullptr;
    }
    // Started just before the read, because the log is the only thing that tells the two kinds of
    // null result apart.
    testkit::LogCapture log;
    // The factory picks the class from the type inside the envelope, the same path that received
    // bytes take. The unique_ptr takes ownership of the object it returns.
    std::unique_ptr<NetworkMessage> message(
        NetworkMessage::createFromByteArray(RawMessage(type, args).toByteArray(false)));
    if (!message) {
        // Depends on the exact wording of the factory's log entry; for type 229 it looks for
        // Unhandled case: "229". If that wording changes, types without a class are no longer
        // listed as missing but among the failures, together with the captured log text.
        if (log.contains(QStringLiteral("Unhandled case: \"%1\"").arg(type.value())))
            missing->append(type.name());
        else
            failures->append(type.name() + QStringLiteral(": ") + log.messages().join(QStringLiteral(" | ")));
    }
    // A pointer that is not null does not yet prove a good read. EveryTypeReadsAsItsOwnClass
    // checks isNull() on the object separately.
    return message;
}

} // namespace

// Reads one sample for each message type and compares the result with the type it was made for.
// Problems are collected as text and checked after the loop, so a single run lists every broken
// type and does not stop at the first.
TEST(MessageTable, EveryTypeReadsAsItsOwnClass)
{
    QStringList missing;
    QStringList failures;
    // Counts the samples that gave an object. Without this count, a table that yields no ids would
    // leave both lists empty and the test would pass without checking anything.
    int checked = 0;
    for (short id : NetworkMessageType::all()) {
        if (!isTableMessageType(id))
            continue;
        // The cast makes the type directly from the id. That is fine here because the ids come
        // from all(), so the lookup and logging in fromInt are not needed.
        const NetworkMessageType type(static_cast<NetworkMessageType::Value>(id));
        std::unique_ptr<NetworkMessage> message = readSample(type, &missing, &failures);
        // The reason is already in missing or failures, so nothing more is recorded here.
        if (!message)
            continue;
        ++checked;
        const QString name = type.name();
        // Ties the name in the type table to the class name. A class registered under a
        // neighbouring id is caught here even when its elements happen to match, as with the many
        // responses that share the shape "i32 ba".
        if (className(*message) != QStringLiteral("client_server_protocol::") + name)
            failures.append(name + QStringLiteral(": read as ") + className(*message));
        // Separate from the class name check: the right class could still carry another type value
        // and would then write envelopes of the wrong type.
        if (message->type() != type)
            failures.append(name + QStringLiteral(": type() is ") + QString::number(message->type().value()));
        // A message reads as null when its arguments do not fit, so this catches a shape that has
        // fallen behind its reader.
        if (message->isNull())
            failures.append(name + QStringLiteral(": null"));
        // clone() returns a new object that the caller owns, hence the unique_ptr.
        std::unique_ptr<NetworkMessage> copy(message->clone());
        // The null test has to come first, as the later parts dereference copy. The class is
        // compared because a clone made as a base class would lose the concrete type, and the text
        // is compared in addition to the arguments because it can show state that toArgs does not
        // write.
        if (!copy || className(*copy) != className(*message) || copy->toArgs() != message->toArgs()
            || copy->toString() != message->toString())
            failures.append(name + QStringLiteral(": clone differs"));
    }
    EXPECT_GT(checked, 0);
    // Types without a class are reported apart from other failures, so a type that was added to
    // the table but never registered is easy to recognise.
    EXPECT_TRUE(missing.isEmpty()) << "Types without a registered class (" << missing.size()
                                   << "): " << missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

// Holds three sources against each other for each request type: the names in
// kErrorResponseRequests, hasErrorResponse() from the type table, and what createErrorResponse
// really returns. A request that gains or loses an error response has to change in all three.
TEST(MessageTable, ErrorResponsesForExactlyTheNamedRequests)
{
    QSet<QString> named;
    for (const char *name : kErrorResponseRequests)
        named.insert(QString::fromLatin1(name));
    // The set drops duplicates, so a name entered twice would give 58 here. It stops the test at
    // once, because the later comparisons would rest on a wrong list.
    ASSERT_EQ(named.size(), 59);

    QStringList missing;
    QStringList failures;
    // Collects the listed names that turn up as request types. A misspelled entry, or one that
    // names an event, never gets in here and shows up in the comparison after the loop.
    QSet<QString> seen;
    for (short id : NetworkMessageType::all()) {
        if (!isTableMessageType(id))
            continue;
        const NetworkMessageType type(static_cast<NetworkMessageType::Value>(id));
        // Other kinds are skipped, since only a request has a response type to answer with.
        if (type.kind() != NetworkMessageType::Kind::Request)
            continue;
        const QString name = type.name();
        const bool expected = named.contains(name);
        // Noted before the sample is read, so a class that fails to read is reported once and not
        // a second time as a name that is not in the table.
        if (expected)
            seen.insert(name);
        // Looks at the type table alone and does not skip the rest, so a wrong flag and a wrong
        // factory result are both reported for the same type.
        if (type.hasErrorResponse() != expected)
            failures.append(name + QStringLiteral(": hasErrorResponse() is ") + (type.hasErrorResponse() ? "true" : "false"));
        std::unique_ptr<NetworkMessage> message = readSample(type, &missing, &failures);
        if (!message)
            continue;
        // createErrorResponse takes a Request, while the factory returns the general base class.
        // The cast also proves that a type of the request kind is built on Request. The pointer is
        // only borrowed; message still owns the object.
        const auto *request = dynamic_cast<const Request *>(message.get());
        if (!request) {
            failures.append(name + QStringLiteral(": not a Request"));
            continue;
        }
        // 7 differs from the code 1 that an error gets when it is built from text alone. A
        // response that kept the text but lost the code would therefore not compare equal below.
        const ResponseError error(7, QStringLiteral("refused"));
        // Keeps log output from the call away from the test report. The entries are not examined;
        // the returned pointer decides.
        testkit::LogCapture log;
        const QSharedPointer<Response> response = NetworkMessage::createErrorResponse(*request, error);
        // Fails in both directions: a listed request without an answer is "missing", and an answer
        // for an unlisted one is "given". In both cases the checks below would have nothing
        // meaningful to compare.
        if (bool(response) != expected) {
            failures.append(name + QStringLiteral(": error response ") + (response ? "given" : "missing"));
            continue;
        }
        // Null is the correct result at this point, for example for CreateUserRequest, which is
        // not in the list.
        if (!response)
            continue;
        // Takes the expected class from the pairing in the type table, so SendNudgeRequest has to
        // be answered by SendNudgeResponse both in its type value and in its real class.
        if (response->type() != type.responseType()
            || className(*response) != QStringLiteral("client_server_protocol::") + type.responseType().name())
            failures.append(name + QStringLiteral(": answered by ") + className(*response));
        // The sample request has the id 1, so a response that left its id at 0 is noticed. The
        // error must come back whole, with code and text, and the response must count as a real
        // message even though the request was refused.
        if (response->requestId() != request->requestId() || response->error() != error || response->isNull())
            failures.append(name + QStringLiteral(": error response ") + response->toString());
    }
    // Equality of the sets means that each listed name was met as a request type. Extra names
    // cannot come from the other side, as seen only receives names that are in the list.
    EXPECT_EQ(seen, named) << "named requests not in the table";
    EXPECT_TRUE(missing.isEmpty()) << "Request types without a registered class (" << missing.size()
                                   << "): " << missing.join(QStringLiteral(", ")).toStdString();
    // Printed one entry per line, each starting with the type name, so the faults of one type stay
    // together in the order of the checks.
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}
