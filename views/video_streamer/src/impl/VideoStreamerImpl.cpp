/*
 * Runs a camera encoder while the user's intercom summary asks for one and forwards its packets to
 * the server. Model events and the restart timer both end in updateVideoStreamState, which starts
 * or stops according to the current summary. A null m_encoder means stopped or waiting after an
 * error, and the slots check it before they act. Settings are read from the profile when an
 * encoder is made, so a running one keeps those it began with.
 */
#include "impl/VideoStreamerImpl.h"

#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "VideoEncoderConfig.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/CameraConfig.h"
#include "core/Request.h"
#include "impl/CameraVideoFrameEncoder.h"
#include "impl/Utils.h"
#include "impl/VideoStreamerConfig.h"
#include "intercom/IntercomState.h"
#include "time_util/GreenTimer.h"
#include "video/TransmitVideoFrameRequest.h"

#include <algorithm>

namespace video_streamer_impl {

VideoStreamerImpl::VideoStreamerImpl(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_restartTimer(new GreenTimer(this))
{
    // Qt needs the registered type to copy the packets if the signal is delivered through an event
    // queue.
    qRegisterMetaType<std::vector<av_media_kit::VideoPacket>>();
    m_restartTimer->setSingleShot(true);
    connect(m_restartTimer, &GreenTimer::timeout, this, &VideoStreamerImpl::updateVideoStreamState);
    connect(m_viewContext->profile(), &Profile::profileUpdated, this, &VideoStreamerImpl::onProfileUpdated);
    connect(m_viewContext->model(), &Model::modelEvent, this, &VideoStreamerImpl::onModelEvent);
    // Rooms may already be listed at construction, and no change event would announce them.
    updateVideoStreamState();
}

VideoStreamerImpl::~VideoStreamerImpl()
{
    stopVideoStream();
}

bool VideoStreamerImpl::isStreamWanted() const
{
    return !m_viewContext->model()->masterUserIntercomSummary().roomIdsToStreamCameraTo().isEmpty();
}

void VideoStreamerImpl::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MyUserIntercomSummaryChanged)
        updateVideoStreamState();
}

// The timer also comes through here, so a restart that is due after the last room has gone starts
// nothing.
void VideoStreamerImpl::updateVideoStreamState()
{
    if (isStreamWanted())
        startVideoStream();
    else
        stopVideoStream();
}

bool VideoStreamerImpl::startVideoStream()
{
    // A restart waiting after an error is not cut short.
    if (m_encoder == nullptr && !m_restartTimer->isActive())
        renewVideoEncoder();
    return true;
}

void VideoStreamerImpl::stopVideoStream()
{
    // The member is cleared before the deletion, so a slot reached while the encoder is being
    // destroyed finds null and returns.
    CameraVideoFrameEncoder *encoder = m_encoder;
    m_encoder = nullptr;
    delete encoder;
}

void VideoStreamerImpl::renewVideoEncoder()
{
    // Removes a former encoder first, so two never exist side by side.
    stopVideoStream();
    const VideoStreamerConfig &config = VideoStreamerConfig::getFrom(m_viewContext->profile());
    const int fps = config.videoFramesPerSecond();
    const QSize size = config.videoFrameSize();
    const av_media_kit::CodecType codec = Utils::toCodecType(config.videoCodingFormat());
    // The bitrate follows from codec, rate and size, so it has no setting of its own.
    const qint64 bitrate =
        av_media_kit::VideoEncoderConfig::averageBitRateHint(codec, fps, size, av_media_kit::VideoEncoderConfig::Low);
    const av_media_kit::VideoEncoderConfig encoderConfig(fps, size, av_media_kit::VideoFrameFormat::PixelFormat(0),
                                                         long(bitrate), 0, 2 * fps);
    m_encoder = new CameraVideoFrameEncoder(m_viewContext, codec, encoderConfig, this);
    connect(m_encoder, &CameraVideoFrameEncoder::videoPacketsEncoded, this, &VideoStreamerImpl::onVideoPacketsEncoded);
    connect(m_encoder, &CameraVideoFrameEncoder::errorOccured, this, &VideoStreamerImpl::onVideoEncoderErrorOccured);
}

void VideoStreamerImpl::onVideoEncoderErrorOccured()
{
    stopVideoStream();
    // The wait is used first and doubled afterwards: 1000, 2000, 4000, 8000, 16000, then 30000 ms,
    // where 32000 is cut to the maximum.
    m_restartTimer->start(m_restartDelayMs);
    m_restartDelayMs = std::min(m_restartDelayMs * 2, MaxRestartDelayMs);
}

void VideoStreamerImpl::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Without an encoder there is nothing to replace; the next one reads the new profile anyway.
    if (m_encoder == nullptr)
        return;
    if (CameraConfig::getFrom(event.oldConfigSections()).cameraDevice()
        != CameraConfig::getFrom(event.newConfigSections()).cameraDevice()) {
        // An existing encoder means no restart is pending, so the start that follows makes a new
        // encoder at once.
        stopVideoStream();
        startVideoStream();
    }
}

void VideoStreamerImpl::onVideoPacketsEncoded(const std::vector<av_media_kit::VideoPacket> &packets)
{
    if (m_encoder == nullptr)
        return;
    // The encoder works again: the next error waits the shortest time.
    m_restartDelayMs = FirstRestartDelayMs;
    // This check comes after the delay is reset, so packets nobody watches still count as a
    // recovery.
    if (!IntercomRoutesWatcher::instance(m_viewContext->model())->hasVideoRoutes() && !isVideoEchoEnabled())
        return;
    // The codec is asked of the encoder because the profile may have changed since it was made.
    const VideoCodingFormat format = Utils::toVideoCodingFormat(m_encoder->codecType());
    for (const av_media_kit::VideoPacket &packet : packets) {
        const OmbrixVideoFrame frame(format, packet.m_data, packet.m_streamIndex, packet.m_isKeyFrame,
                                     packet.m_duration, packet.m_pts, packet.m_dts, packet.m_timeBase,
                                     packet.m_extraDataList.isEmpty() ? QByteArray()
                                                                      : packet.m_extraDataList.toByteArray());
        // Each packet travels as a request with its own id, in the order the encoder delivered
        // them.
        m_viewContext->network()->sendToServer(
            client_server_protocol::TransmitVideoFrameRequest(client_server_protocol::Request::nextRequestId(), frame));
    }
}

} // namespace video_streamer_impl
