/*
 * Brings the server's intercom messages into the model's users and sends this user's own intercom
 * state to the server. onNetworkMessage picks a handler by message type; summaries and snapshots
 * are written straight to the sender's CUser, while video frames pass to a handler object kept per
 * sender in one of two maps. Such an object is made at the first frame that needs it, is a child
 * of the routine, and leaves its map when it is destroyed, so that a later frame gets a new one.
 */
#include "impl/IntercomInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "UserPool.h"
#include "core/Request.h"
#include "impl/VideoDecoderStreamHandler.h"
#include "impl/VideoFrameEventHandler.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_intercom/UserIntercomSummariesResponse.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/VideoFrameEvent.h"
#include "video_stream_kit/EncodedVideoFrame.h"

#include <QDateTime>
#include <QDebug>
#include <QImage>

namespace controller_impl {

using namespace client_server_protocol;

namespace {

// Carries the four room sets alone; the summary's user id is not passed on.
SetUserIntercomSummaryRequest summaryRequest(const UserIntercomSummary &summary)
{
    return SetUserIntercomSummaryRequest(Request::nextRequestId(), summary.roomIdsToReceiveAudioFrom(),
                                         summary.roomIdsToStreamAudioTo(), summary.roomIdsToReceiveCameraFrom(),
                                         summary.roomIdsToStreamCameraTo());
}

} // namespace

IntercomInteractionRoutine::IntercomInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
}

void IntercomInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    // The casts are unchecked and rely on type() naming the real class of the message, so a new
    // case must pair the two exactly.
    switch (message.type()) {
    case NetworkMessageType::CameraSnapshotBroadcast:
        handle(static_cast<const CameraSnapshotBroadcast &>(message));
        break;
    case NetworkMessageType::UsersToRoomsChartResponse:
        handle(static_cast<const UsersToRoomsChartResponse &>(message));
        break;
    case NetworkMessageType::UserIntercomSummaryChangedEvent:
        handle(static_cast<const UserIntercomSummaryChangedEvent &>(message));
        break;
    case NetworkMessageType::UserIntercomSummariesResponse:
        handle(static_cast<const UserIntercomSummariesResponse &>(message));
        break;
    case NetworkMessageType::SvcVideoFrameEvent:
        handle(static_cast<const SvcVideoFrameEvent &>(message));
        break;
    case NetworkMessageType::VideoFrameEvent:
        handle(static_cast<const VideoFrameEvent &>(message));
        break;
    default:
        break;
    }
}

void IntercomInteractionRoutine::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MasterIntercomStateChanged)
        processMasterIntercomStateChanged();
    else if (event.type() == ModelEventType::UserIntercomSummaryChanged)
        processModelEvent(static_cast<const UserIntercomSummaryChangedModelEvent &>(event));
}

void IntercomInteractionRoutine::processMasterIntercomStateChanged()
{
    // Sends the complete state as the model holds it now, not the difference from what was sent
    // before.
    network()->sendUserTriggeredRequest(summaryRequest(model()->masterUserIntercomSummary()), this);
}

void IntercomInteractionRoutine::handle(const UsersToRoomsChartResponse &)
{
    // The chart itself is not read: its arrival is the cue to ask for the users' summaries, which
    // come back as a UserIntercomSummariesResponse, and to announce this user's own.
    network()->sendToServer(UserIntercomSummariesRequest(Request::nextRequestId()));
    const UserIntercomSummary mine = model()->masterUserIntercomSummary();
    network()->sendToServer(summaryRequest(mine));
}

void IntercomInteractionRoutine::handle(const UserIntercomSummaryChangedEvent &event)
{
    const UserIntercomSummary &summary = event.userIntercomSummary();
    model()->userPool()->getOrCreateCUser(summary.userId())->setUserIntercomSummary(summary);
}

void IntercomInteractionRoutine::handle(const UserIntercomSummariesResponse &response)
{
    // Users that the response does not name keep the summary they had.
    for (const UserIntercomSummary &summary : response.userIntercomSummaries())
        model()->userPool()->getOrCreateCUser(summary.userId())->setUserIntercomSummary(summary);
}

void IntercomInteractionRoutine::processModelEvent(const UserIntercomSummaryChangedModelEvent &event)
{
    // Changes to the audio sets or to the cameras received do not bear on who is sending video, so
    // they end here.
    if (event.oldUserIntercomSummary().roomIdsToStreamCameraTo()
        == event.userIntercomSummary().roomIdsToStreamCameraTo())
        return;
    // Goes through the handlers of all senders, not just the user of the event, and ends those
    // whose sender now streams its camera to no room. The deletion has to be deferred: destroying
    // a handler removes its map entry, which would invalidate the iterator in the middle of the
    // loop.
    for (auto it = m_videoFrameEventHandlers.cbegin(); it != m_videoFrameEventHandlers.cend(); ++it) {
        if (model()->userPool()->getOrCreateCUser(it.key())->userIntercomSummary().roomIdsToStreamCameraTo().isEmpty())
            it.value()->deleteLater();
    }
}

void IntercomInteractionRoutine::handle(const CameraSnapshotBroadcast &broadcast)
{
    CUser *user = model()->userPool()->getOrCreateCUser(broadcast.userId());
    QImage snapshot;
    // Empty data leaves the image null and so clears the user's snapshot. Data that cannot be
    // decoded is logged and has the same effect; the previous snapshot is not kept.
    if (!broadcast.cameraSnapshotImageData().isEmpty()) {
        snapshot = QImage::fromData(broadcast.cameraSnapshotImageData());
        if (snapshot.isNull())
            qCritical() << "Cannot create QImage";
    }
    user->setCameraSnapshot(snapshot);
}

void IntercomInteractionRoutine::handle(const SvcVideoFrameEvent &event)
{
    // Confirmed before any check below, so frames that are then dropped or carry no picture are
    // confirmed too. The time is that of arrival, not of decoding.
    network()->sendToServer(
        SvcVideoFrameEventConfirmationCommand(event.svcVideoFrameEventId(), QDateTime::currentMSecsSinceEpoch()));
    const qint64 senderId = event.senderUserId();
    if (senderId == model()->myUserId() && !m_needs->userSessionSettings().isVideoEchoEnabled())
        return;
    CUser *user = model()->userPool()->getOrCreateCUser(senderId);
    // A null frame blanks the user's picture. An existing decoder handler stays in the map and
    // takes the sender's next real frame.
    if (event.isNull() || event.svcVideoFrame().isNull()) {
        user->setVideoFrame(QImage());
        return;
    }
    VideoDecoderStreamHandler *handler = m_videoDecoderStreamHandlers.value(senderId);
    if (handler == nullptr) {
        handler = new VideoDecoderStreamHandler(&m_videoDecoderStreamHandlers, model(), senderId, this);
        // The captured pointer is only compared, never followed, since the object is already being
        // destroyed. With this as the context, Qt drops the connection before the routine deletes
        // its children, so the lambda does not run on maps that are already gone.
        connect(handler, &QObject::destroyed, this, [this, senderId, handler] {
            // The map may already hold a newer handler of the same sender.
            if (m_videoDecoderStreamHandlers.value(senderId) == handler)
                m_videoDecoderStreamHandlers.remove(senderId);
        });
        m_videoDecoderStreamHandlers.insert(senderId, handler);
    }
    const SvcVideoFrame &frame = event.svcVideoFrame();
    QList<EncodedVideoFrameSVCLayer> layers;
    for (const SvcVideoFrameLayer &layer : frame.layers())
        layers.append(EncodedVideoFrameSVCLayer(layer.resolution(), quint32(layer.bitrate()), layer.data()));
    // Frames of this message type are handed on as VP9, with their layers in the order received.
    handler->decodeFrame(EncodedVideoFrame(VideoCodecType::VP9, quint32(frame.sequenceNumber()), frame.originalSize(),
                                           layers, frame.isKeyFrame()));
}

void IntercomInteractionRoutine::handle(const VideoFrameEvent &event)
{
    const qint64 senderId = event.senderUserId();
    // A sender without an entry gives a null pointer. A handler waiting for its deferred deletion
    // is still in the map, so a frame that comes before the deletion goes to it.
    VideoFrameEventHandler *handler = m_videoFrameEventHandlers.value(senderId);
    if (handler == nullptr) {
        handler = new VideoFrameEventHandler(model(), senderId, this);
        // Compares before removing, as for the SVC handlers, so that a late deletion cannot take
        // out a successor's entry.
        connect(handler, &QObject::destroyed, this, [this, senderId, handler] {
            if (m_videoFrameEventHandlers.value(senderId) == handler)
                m_videoFrameEventHandlers.remove(senderId);
        });
        m_videoFrameEventHandlers.insert(senderId, handler);
    }
    handler->handle(event);
}

} // namespace controller_impl
