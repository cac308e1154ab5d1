// The message classes of the family "session and users". Registering a class takes two lines:
// include its header below and add X(ClassName) to the list. Keep the list in
// ascending type id order. The user messages come from UserMessagesList.h.
#include "core/registry/MessageClass.h"
#include "core/registry/UserMessagesList.h"

#include "DataSyncRequiredEvent.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "invitations/AcceptInviteRequest.h"
#include "invitations/AcceptInviteResponse.h"
#include "invitations/DeclineInviteRequest.h"
#include "invitations/DeclineInviteResponse.h"
#include "invitations/InviteAcceptedEvent.h"
#include "invitations/InviteDeclinedEvent.h"
#include "invitations/InviteReceivedEvent.h"
#include "invitations/SendInviteRequest.h"
#include "invitations/SendInviteResponse.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetIdleStateResponse.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "presence_status/SetPresenceStatusResponse.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/DeleteUserSessionResponse.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfoChangedEvent.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_session/UserSessionInfosResponse.h"

// Each X(Name) becomes one case of the lookup switch. X(LoginRequest), for example, gives the case
// NetworkMessageType::LoginRequest, a compile-time check of the class and a static entry with the
// name "LoginRequest". A name must therefore be both an enumerator of NetworkMessageType and a
// class in client_server_protocol. The order does not change what a lookup returns, but a name
// listed twice does not compile, as its case label would be repeated. OMBRIX_USER_MESSAGES
// receives the same X, so its names share this switch and this rule. Every line except the last
// needs its backslash, and a // comment inside would swallow the lines after it.
#define OMBRIX_SESSION_AND_USERS_MESSAGES(X) \
    X(HandshakeRequest) \
    X(HandshakeResponse) \
    X(InitConnectionResponse) \
    X(LoginRequest) \
    X(LoginResponse) \
    X(PresenceStatusesRequest) \
    X(PresenceStatusesResponse) \
    X(PresenceStatusChangedEvent) \
    X(TypingStateBroadcast) \
    X(DataSyncRequiredEvent) \
    X(ServerErrorEvent) \
    X(InitConnectionRequest) \
    X(UdpCryptKeyChangedEvent) \
    X(LogoutRequest) \
    X(LogoutResponse) \
    X(SendNudgeRequest) \
    X(SendNudgeResponse) \
    X(NudgeEvent) \
    X(RenewWebApiAccessTokenRequest) \
    X(RenewWebApiAccessTokenResponse) \
    X(SendInviteRequest) \
    X(SendInviteResponse) \
    X(InviteReceivedEvent) \
    X(AcceptInviteRequest) \
    X(AcceptInviteResponse) \
    X(InviteAcceptedEvent) \
    X(DeclineInviteRequest) \
    X(DeclineInviteResponse) \
    X(InviteDeclinedEvent) \
    X(SetIdleStateRequest) \
    X(SetIdleStateResponse) \
    X(SetPresenceStatusRequest) \
    X(SetPresenceStatusResponse) \
    X(UserSessionInfosRequest) \
    X(UserSessionInfosResponse) \
    X(DeleteUserSessionRequest) \
    X(DeleteUserSessionResponse) \
    X(UserSessionCreatedEvent) \
    X(UserSessionDeletedEvent) \
    X(UserSessionInfoChangedEvent) \
    OMBRIX_USER_MESSAGES(X)

// Defines sessionAndUsersMessageClass(), which findMessageClass calls for this family. The first
// argument is joined with "MessageClass" to form the function name; the second names the family
// that the kType of each listed class must belong to, or the build stops. The entries are static
// constants, so a returned pointer stays valid and the caller must not delete it. A type without a
// case gives null. The macro opens the namespace itself and so must stand at file scope.
OMBRIX_DEFINE_MESSAGE_FAMILY(sessionAndUsers, SessionAndUsers, OMBRIX_SESSION_AND_USERS_MESSAGES)
