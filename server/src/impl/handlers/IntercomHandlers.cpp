/*
 * Answers the intercom requests of a session and passes its audio, video and snapshot messages on.
 * All the shared state lies in the core's intercom relay: a summary is checked here and then
 * handed to it, and the summaries a client asks for are read back from it. Media messages go
 * straight to relay(), whose overload is chosen by the message type. The handlers themselves keep
 * nothing between calls.
 */
#include "impl/handlers/IntercomHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/IntercomRelay.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_intercom/UserIntercomSummariesResponse.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

void handleSetUserIntercomSummary(HandlerContext &context, const csp::SetUserIntercomSummaryRequest &request)
{
    // The limit holds for each set by itself, not for the sum: sets of 3, 0, 5 and 1 rooms give 5
    // here, not 9.
    const qsizetype largest = std::max({request.listenInRoomIds().size(), request.talkToRoomIds().size(),
                                        request.watchVideoInRoomIds().size(), request.streamVideoToRoomIds().size()});
    if (largest > MaxIdsPerRequest) {
        refuseRequest(context, request, QStringLiteral("At most %1 rooms per set.").arg(MaxIdsPerRequest));
        return;
    }
    // Every room of each set needs its intercom right; rooms of which the user is no
    // member are dropped from the summary as before.
    const std::pair<const FlatSet<qint64> &, RoomPermissionKey> sets[] = {
        {request.listenInRoomIds(), RoomPermissionKey::CanIntercomListen},
        {request.talkToRoomIds(), RoomPermissionKey::CanIntercomTalk},
        {request.watchVideoInRoomIds(), RoomPermissionKey::CanIntercomWatchVideo},
        {request.streamVideoToRoomIds(), RoomPermissionKey::CanIntercomStreamVideo},
    };
    // All sets are checked before the relay hears of the request, so one missing right refuses it
    // as a whole and no part of the new summary takes effect.
    for (const auto &[roomIds, key] : sets) {
        for (const qint64 roomId : roomIds) {
            // Membership is asked first because the permission rules deny everything to a
            // non-member; without this test, one room the user has left would refuse the whole
            // request. A false from requireRoomPermission() means the refusal is already sent, so
            // nothing more may be answered here.
            if (context.core.isRoomMember(context.connection.userId(), roomId)
                && !requireRoomPermission(context, request, roomId, key))
                return;
        }
    }
    context.reply(csp::SetUserIntercomSummaryResponse(request.requestId(), csp::ResponseError()));
    // The order is listen, talk, watch, stream. The sets are all of the same kind, so swapped
    // arguments would still compile.
    context.core.intercomRelay().setSummary(context.connection.userId(), request.listenInRoomIds(),
                                            request.talkToRoomIds(), request.watchVideoInRoomIds(),
                                            request.streamVideoToRoomIds());
}

void handleUserIntercomSummaries(HandlerContext &context, const csp::UserIntercomSummariesRequest &request)
{
    // The session's own user id decides whose view is returned, not anything in the request.
    context.reply(csp::UserIntercomSummariesResponse(
        request.requestId(), context.core.intercomRelay().summariesFor(context.connection.userId())));
}

void handleTransmitOpusFrame(HandlerContext &context, const csp::TransmitOpusFrameCommand &command)
{
    context.core.intercomRelay().relay(context.connection, command);
}

void handleTransmitAudioFrame(HandlerContext &context, const csp::TransmitAudioFrameCommand &command)
{
    context.core.intercomRelay().relay(context.connection, command);
}

// The sender expects no answer; every frame is relayed as it comes.
void handleTransmitVideoFrame(HandlerContext &context, const csp::TransmitVideoFrameRequest &request)
{
    context.core.intercomRelay().relay(context.connection, request);
}

// Answered at once with the server's time, by which the sender measures the path.
void handleTransmitSvcVideoFrame(HandlerContext &context, const csp::TransmitSvcVideoFrameRequest &request)
{
    // The time is read and sent before the frame is relayed, so the work of relaying does not
    // delay the sender's measurement.
    context.reply(csp::TransmitSvcVideoFrameResponse(request.requestId(), context.core.nowUtcInMillis()));
    context.core.intercomRelay().relay(context.connection, request);
}

// Receivers confirm each layered frame; the confirmation is only counted.
void handleSvcVideoFrameEventConfirmation(HandlerContext &, const csp::SvcVideoFrameEventConfirmationCommand &)
{
}

void handleCameraSnapshot(HandlerContext &context, const csp::CameraSnapshotBroadcast &broadcast)
{
    context.core.intercomRelay().relay(context.connection, broadcast);
}

} // namespace ombrix_server_impl
