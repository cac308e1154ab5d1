/*
 * Admits or refuses the screen-sharing messages of a session and hands what passes to the core's
 * screen sharing relay. Each handler checks the connection's user against the room: the sharing
 * permission for frames, membership for the rest, and a grant as well for remote input. A request
 * is answered before the relay is called, so a successful response confirms that it was admitted,
 * not that a viewer got anything. The relay holds the grants: handleSetRemoteControlEnabled
 * replaces or adds to them there, and handleRemoteUserInput asks for them before it forwards an
 * event.
 */
#include "impl/handlers/ScreenSharingHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/ScreenSharingRelay.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// The member's effective permission in the room, over every layer.
bool mayShareScreen(HandlerContext &context, qint64 roomId)
{
    // Only Granted counts: any other permission state refuses the frame.
    return finalRoomPermissions(context.core.database(), context.connection.userId(), roomId).canShareScreen()
        == PermissionState::Granted;
}

} // namespace

void handleSendScreenVideoFrame(HandlerContext &context, const csp::SendScreenVideoFrameRequest &request)
{
    // Evaluated for each frame and not once per share, so that a permission withdrawn during a
    // share takes effect at the next frame.
    if (!mayShareScreen(context, request.roomId())) {
        refuseWithResponse<csp::SendScreenVideoFrameResponse>(
            context, request, QStringLiteral("May not share a screen in room %1.").arg(request.roomId()));
        return;
    }
    context.reply(csp::SendScreenVideoFrameResponse(request.requestId(), csp::ResponseError()));
    context.core.screenSharingRelay().relayFrame(context.connection, request.roomId(), request.screenVideoFrameData());
}

void handleKeyFrameForScreenSharingRequired(HandlerContext &context,
                                            const csp::KeyFrameForScreenSharingRequiredRequest &request)
{
    // Membership is enough here, since it is a viewer that asks; it needs no permission to share.
    if (!context.core.isRoomMember(context.connection.userId(), request.roomId())) {
        refuseWithResponse<csp::KeyFrameForScreenSharingRequiredResponse>(
            context, request, QStringLiteral("Not a member of room %1.").arg(request.roomId()));
        return;
    }
    context.reply(csp::KeyFrameForScreenSharingRequiredResponse(request.requestId(), csp::ResponseError()));
    context.core.screenSharingRelay().requestKeyFrame(request.roomId(), request.screenPublisherUserId());
}

void handleNotifyScreenSharingFinished(HandlerContext &context, const csp::NotifyScreenSharingFinishedCommand &command)
{
    // A command has no response to carry a refusal, so the refusal only reaches the log.
    if (!context.core.isRoomMember(context.connection.userId(), command.roomId())) {
        logRefusal(context, command, QStringLiteral("Not a member of room %1.").arg(command.roomId()));
        return;
    }
    // The sharer is taken from the connection and not from the command, so a member can end only
    // its own share.
    context.core.screenSharingRelay().finish(command.roomId(), context.connection.userId());
}

void handleSetRemoteControlEnabled(HandlerContext &context, const csp::SetRemoteControlEnabledRequest &request)
{
    // Checked before the membership lookup, so an oversized set costs no further work. Exactly
    // MaxIdsPerRequest ids still pass.
    if (request.enabledUserIds().size() > MaxIdsPerRequest) {
        refuseWithResponse<csp::SetRemoteControlEnabledResponse>(
            context, request, QStringLiteral("At most %1 users per set.").arg(MaxIdsPerRequest));
        return;
    }
    if (!context.core.isRoomMember(context.connection.userId(), request.roomId())) {
        refuseWithResponse<csp::SetRemoteControlEnabledResponse>(
            context, request, QStringLiteral("Not a member of room %1.").arg(request.roomId()));
        return;
    }
    context.reply(csp::SetRemoteControlEnabledResponse(request.requestId(), csp::ResponseError()));
    // The grants go under the sender's own id: a user can give away control of its own screen
    // only.
    context.core.screenSharingRelay().setGrants(request.roomId(), context.connection.userId(),
                                                request.enabledUserIds());
}

// Input reaches a sharer only from a viewer it granted control in that room; anything
// else is dropped without an answer.
void handleRemoteUserInput(HandlerContext &context, const csp::RemoteUserInputEvent &event)
{
    const qint64 master = context.connection.userId();
    QString refusal;
    // The chain keeps the first refusal and skips the later checks. If the session of user 9 sends
    // an event naming user 7 as master, it ends here, without a membership lookup or a question to
    // the relay.
    if (event.masterUserId() != master)
        refusal = QStringLiteral("Input under another user's name (%1).").arg(event.masterUserId());
    else if (!context.core.isRoomMember(master, event.roomId())
             || !context.core.isRoomMember(event.slaveUserId(), event.roomId()))
        refusal = QStringLiteral("Not both members of room %1.").arg(event.roomId());
    else if (!context.core.screenSharingRelay().isGranted(event.roomId(), event.slaveUserId(), master))
        refusal = QStringLiteral("No remote control of user %1 in room %2.").arg(event.slaveUserId()).arg(event.roomId());
    if (!refusal.isEmpty()) {
        logRefusal(context, event, refusal);
        return;
    }
    context.core.screenSharingRelay().relayInput(event, event.slaveUserId());
}

} // namespace ombrix_server_impl
