/*
 * Sends camera pictures to the server as layered VP9 frames and adapts their quality to the timing
 * of the answers. onCameraFrame feeds the encoder, onFrameEncoded sends the result and records it
 * in m_framesInTransit, and onNetworkMessage turns the matching answer into a sample in m_timings.
 * The samples drive m_delayTrend, which chooses between lowering and raising quality; both
 * directions share m_skippedLayersCount, the encoder's config and the stopwatches that space the
 * steps. The encoder must be started before a camera listener is attached, and stopping removes
 * the listener first.
 */
#include "impl/VideoStreamerImplOld.h"

#include "CameraListener.h"
#include "CameraPool.h"
#include "FrameRate.h"
#include "LocalCameraVideoFrameHolder.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/CameraConfig.h"
#include "core/Request.h"
#include "impl/CameraVideoFrameEncoder.h"
#include "intercom/IntercomState.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video_stream_kit/VideoStreamEncoder.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace video_streamer_impl {

using namespace client_server_protocol;

namespace {

qint64 systemClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Atomic, so the clock can be exchanged while another thread reads it.
std::atomic<VideoStreamerImplOld::Clock> clockSource{&systemClock};

qint64 nowMs()
{
    return clockSource.load()();
}

// The size scaled with its aspect kept (integer arithmetic) to fit inside the bound,
// or, expanding, to cover it.
QSize scaledKeepingAspect(const QSize &size, const QSize &bound, bool expanding)
{
    // An empty size has no aspect to keep and would divide by zero below.
    if (size.isEmpty())
        return bound;
    const qint64 w = size.width();
    const qint64 h = size.height();
    // Compares the two aspects by cross-multiplying, in 64 bits, so no fraction is lost. Expanding
    // 160x90 to cover 160x120 compares 19200 with 14400, takes the height and gives 213x120.
    const bool byHeight = expanding ? w * bound.height() >= h * bound.width() : w * bound.height() <= h * bound.width();
    if (byHeight)
        return QSize(int(w * bound.height() / h), bound.height());
    return QSize(bound.width(), int(h * bound.width() / w));
}

bool isSameRatio(double a, double b)
{
    // The tolerance is relative, one part in 10^12, so it absorbs rounding but not a real
    // difference in shape.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

void VideoStreamerImplOld::setClockForTesting(Clock clock)
{
    // Null puts the system clock back.
    clockSource = clock != nullptr ? clock : &systemClock;
}

void VideoStreamerImplOld::Stopwatch::restart()
{
    m_start = nowMs();
}

qint64 VideoStreamerImplOld::Stopwatch::elapsed() const
{
    return nowMs() - m_start;
}

VideoStreamEncoderConfig VideoStreamerImplOld::maxConfig()
{
    // Serves both as the starting point and as the ceiling that quality steps return to.
    return VideoStreamEncoderConfig(VideoCodecType::VP9, QSize(1280, 720), 20.0, 1500, 3000, true, false);
}

VideoStreamerImplOld::VideoStreamerImplOld(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_encoder(VideoStreamEncoder::createImpl(this))
{
    // An unstarted stopwatch counts from zero on the clock and would report a huge time, letting
    // the first quality step through at once.
    m_decreaseTimer.restart();
    m_increaseTimer.restart();
    m_lastDecreaseRequestTimer.restart();
    connect(m_viewContext->profile(), &Profile::profileUpdated, this, &VideoStreamerImplOld::onProfileUpdated);
    connect(m_viewContext->model(), &Model::modelEvent, this, &VideoStreamerImplOld::onModelEvent);
    connect(m_viewContext->network(), &Network::networkMessage, this, &VideoStreamerImplOld::onNetworkMessage);
    connect(m_viewContext->network(), &Network::networkStateChanged, this,
            &VideoStreamerImplOld::onNetworkStateChanged);
    // Queued, so sending happens later in this object's thread and not inside the encoder's own
    // call.
    connect(m_encoder, &VideoStreamEncoder::frameEncoded, this, &VideoStreamerImplOld::onFrameEncoded,
            Qt::QueuedConnection);
    m_maxConfig = maxConfig();
    // At 20 frames per second this is 50 ms, used until samples give a measured value.
    m_averageFrameIntervalMs = 1000.0 / m_maxConfig.m_frameRate;
    m_encoder->setConfig(m_maxConfig);
    if (!m_viewContext->model()->masterUserIntercomSummary().roomIdsToStreamCameraTo().isEmpty())
        startVideoStream();
}

VideoStreamerImplOld::~VideoStreamerImplOld()
{
    removeCameraListener();
    m_encoder->stop();
}

void VideoStreamerImplOld::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::MyUserIntercomSummaryChanged)
        return;
    if (m_viewContext->model()->masterUserIntercomSummary().roomIdsToStreamCameraTo().isEmpty())
        stopVideoStream();
    else
        startVideoStream();
}

void VideoStreamerImplOld::startVideoStream()
{
    // Full layers are restored at each start request, even if the encoder is already running.
    m_skippedLayersCount = 0;
    if (!m_encoder->isStarted()) {
        m_nextFrameIndex = 1;
        // The config is set again because an earlier session may have left the encoder at a lower
        // quality.
        if (!m_encoder->setConfig(m_maxConfig)) {
            qCritical() << "Failed to set video stream encoder config";
            return;
        }
        if (!m_encoder->start()) {
            qCritical() << "Failed to start video stream encoder";
            return;
        }
    }
    // A listener already in place is kept, so repeated summary changes do not interrupt the
    // camera.
    if (m_cameraListener == nullptr)
        renewCameraListener();
}

void VideoStreamerImplOld::stopVideoStream()
{
    removeCameraListener();
    m_encoder->stop();
    resetStats();
}

void VideoStreamerImplOld::removeCameraListener()
{
    if (m_cameraListener == nullptr)
        return;
    // deleteLater leaves the listener alive until the event loop runs, so it is disconnected first
    // to keep further frames out.
    disconnect(m_cameraListener, nullptr, this, nullptr);
    m_cameraListener->deleteLater();
    m_cameraListener = nullptr;
}

void VideoStreamerImplOld::renewCameraListener()
{
    removeCameraListener();
    const VideoStreamEncoderConfig config = m_encoder->config();
    if (!config.isValid()) {
        stopVideoStream();
        return;
    }
    // A camera change while the stream is stopped ends here, with no listener; the next start
    // makes one from the new profile.
    if (!m_encoder->isStarted())
        return;
    CameraListenerConfig listenerConfig;
    listenerConfig.setCamera(CameraConfig::getFrom(m_viewContext->profile()).cameraDevice())
        .setFrameSize(config.m_frameSize)
        .setFrameRate(av_media_kit::FrameRate::createFrom(config.m_frameRate))
        .setPreprocessImageHint(true);
    m_cameraListener = CameraListener::createFrom(listenerConfig, this);
    connect(m_cameraListener, &CameraListener::videoFrameReady, this, &VideoStreamerImplOld::onCameraFrame);
    // Joined to the pool after the connection is made, so no early frame is missed.
    CameraPool::addCameraListener(m_cameraListener);
}

void VideoStreamerImplOld::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    if (CameraConfig::getFrom(event.oldConfigSections()).cameraDevice()
        != CameraConfig::getFrom(event.newConfigSections()).cameraDevice())
        renewCameraListener();
}

void VideoStreamerImplOld::onNetworkStateChanged()
{
    // Frames sent before the change stop counting against the limit, and a late answer to one
    // finds no record and is ignored.
    m_framesInTransit.clear();
}

void VideoStreamerImplOld::expireFramesInTransit(qint64 now)
{
    // Answers that never come must not stall the video for good.
    m_framesInTransit.removeIf(
        [now](const VideoFrameTransitionTimings &record) { return now - record.sentUtcMillis > InTransitExpiryMs; });
}

void VideoStreamerImplOld::onCameraFrame(const av_media_kit::VideoFrame &frame)
{
    QImage image = frame.toImage();
    // The local picture is updated before the checks, so it stays live even when nothing is being
    // sent.
    LocalCameraVideoFrameHolder::instance(m_viewContext)->setVideoFrame(image);
    if (!IntercomRoutesWatcher::instance(m_viewContext->model())->hasVideoRoutes() && !isVideoEchoEnabled())
        return;
    if (!m_encoder->isStarted())
        return;
    expireFramesInTransit(nowMs());
    // The comparison is strict: sending continues at 30 records and pauses at 31, until answers or
    // expiry shorten the list.
    if (m_framesInTransit.size() > MaxFramesInTransit) {
        qDebug().noquote() << QString::asprintf("CAMERA VIDEO FRAME DROPPED (in progress: %d)",
                                                int(m_framesInTransit.size()));
        tryDecreaseQuality();
        return;
    }
    const QSize size = m_encoder->config().m_frameSize;
    // Fits the picture inside the size without distortion, so one side may stay shorter: 640x480
    // for 1280x720 becomes 960x720.
    if (image.size() != size)
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_encoder->enqueueFrame(VideoFrame(m_nextFrameIndex, image));
    // Advances for queued pictures only, so dropped ones leave no gap in the numbering.
    ++m_nextFrameIndex;
}

void VideoStreamerImplOld::onFrameEncoded(const EncodedVideoFrame &frame)
{
    const qint64 now = nowMs();
    expireFramesInTransit(now);
    // Checked again because the list may have filled up while this frame was in the encoder.
    if (m_framesInTransit.size() > MaxFramesInTransit) {
        qDebug().noquote() << QString::asprintf("ENCODED VIDEO FRAME DROPPED (in progress: %d)",
                                                int(m_framesInTransit.size()));
        tryDecreaseQuality();
        return;
    }
    const int requestId = Request::nextRequestId();
    // After a pause of over five seconds in the samples, the old spacing says nothing about the
    // present path, so measuring begins afresh.
    if (!m_timings.isEmpty() && now - m_timings.last().sentUtcMillis > 5000)
        resetStats();
    // At least one layer is kept: three layers with two withheld leave one, and so does a single
    // layer. The loop's second bound covers a frame that has no layers.
    const qsizetype count = std::max<qsizetype>(1, frame.layers.size() - m_skippedLayersCount);
    QList<SvcVideoFrameLayer> layers;
    for (qsizetype i = 0; i < count && i < frame.layers.size(); ++i) {
        const EncodedVideoFrameSVCLayer &layer = frame.layers.at(i);
        layers.append(SvcVideoFrameLayer(layer.resolution, int(layer.bitrate), layer.data));
    }
    const SvcVideoFrame svcFrame(int(frame.sequenceNumber), frame.isKeyFrame, layers, frame.originalFrameSize);
    m_viewContext->network()->sendToServer(TransmitSvcVideoFrameRequest(requestId, svcFrame));
    m_framesInTransit.append({requestId, now, 0});
}

void VideoStreamerImplOld::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() != NetworkMessageType::TransmitSvcVideoFrameResponse)
        return;
    const auto &response = static_cast<const TransmitSvcVideoFrameResponse &>(message);
    // Matched by request id, so answers may arrive in any order; expired or cleared records are
    // passed over.
    const auto it = std::find_if(m_framesInTransit.cbegin(), m_framesInTransit.cend(),
                                 [&](const VideoFrameTransitionTimings &t) { return t.requestId == response.requestId(); });
    if (it == m_framesInTransit.cend())
        return;
    // Copied before the erase, which invalidates the iterator.
    const VideoFrameTransitionTimings sample{it->requestId, it->sentUtcMillis, response.serverUtcTimestampInMillis()};
    m_framesInTransit.erase(it);
    m_timings.append(sample);
    // The first 31 samples are just collected, the 32nd sets the starting values, and each later
    // one moves the window on.
    if (m_timings.size() < StatsSampleCount)
        return;
    if (m_timings.size() == StatsSampleCount) {
        initStats();
        return;
    }
    // Runs before the oldest sample is removed, since it needs the interval that leaves as well as
    // the one that enters.
    updateStats();
    m_timings.removeFirst();
    if (m_delayTrend > 0.1)
        tryDecreaseQuality();
    else
        tryIncreaseQuality();
}

void VideoStreamerImplOld::initStats()
{
    const qsizetype count = m_timings.size();
    if (count < 2)
        return;
    qint64 sent = 0;
    qint64 server = 0;
    for (qsizetype i = 1; i < count; ++i) {
        sent += m_timings[i].sentUtcMillis - m_timings[i - 1].sentUtcMillis;
        server += m_timings[i].serverUtcMillis - m_timings[i - 1].serverUtcMillis;
    }
    // Frames sent within one millisecond give no ratio; the trend stays level.
    m_delayTrend = sent > 0 ? double(server - sent) / double(sent) : 0.0;
    m_averageFrameIntervalMs = double(sent) / double(count - 1);
}

// Moves the window by one interval without summing again. With 33 samples, 31 intervals remain
// after the oldest leaves, hence the division by count - 2.
void VideoStreamerImplOld::updateStats()
{
    const qsizetype count = m_timings.size();
    if (count < 3)
        return;
    const qint64 last = m_timings[count - 1].sentUtcMillis - m_timings[count - 2].sentUtcMillis;
    const qint64 oldest = m_timings[1].sentUtcMillis - m_timings[0].sentUtcMillis;
    m_averageFrameIntervalMs += double(last - oldest) / double(count - 2);
    const qint64 lastServer = m_timings[count - 1].serverUtcMillis - m_timings[count - 2].serverUtcMillis;
    // The newest interval weighs 5 percent, so one late answer changes little. From a level trend,
    // answers spaced 100 ms apart for frames sent 50 ms apart give 0.05, 0.0975 and 0.143, passing
    // the 0.1 limit at the third.
    if (last > 0)
        m_delayTrend = 0.05 * double(lastServer - last) / double(last) + 0.95 * m_delayTrend;
    // A value that is not finite would survive every later blend, so it is replaced.
    if (!std::isfinite(m_delayTrend))
        m_delayTrend = 0;
}

void VideoStreamerImplOld::resetStats()
{
    m_timings.clear();
    m_averageFrameIntervalMs = 0;
    m_delayTrend = 0;
    m_decreaseTimer.restart();
    m_increaseTimer.restart();
    m_lastDecreaseRequestTimer.restart();
}

void VideoStreamerImplOld::tryDecreaseQuality()
{
    // Noted even when the step below is refused, because any sign of congestion must hold back
    // tryIncreaseQuality.
    m_lastDecreaseRequestTimer.restart();
    if (m_decreaseTimer.elapsed() < 3000)
        return;
    // Withholding layers comes first, as it needs no change to the encoder; its config is lowered
    // once two are withheld.
    if (m_skippedLayersCount < 2) {
        ++m_skippedLayersCount;
        m_decreaseTimer.restart();
        qDebug() << "Increasing skipped layers count to:" << m_skippedLayersCount;
        return;
    }
    m_skippedLayersCount = 1;
    VideoStreamEncoderConfig lower;
    nextQualityLevelConfig(false, &lower);
    if (lower == m_encoder->config())
        return;
    qDebug() << "Decreasing video quality:" << lower;
    if (m_encoder->setConfig(lower))
        m_decreaseTimer.restart();
    else
        qCritical() << "Failed to decrease video encoder bitrate";
}

void VideoStreamerImplOld::tryIncreaseQuality()
{
    // Raising waits for ten seconds without a request to lower, and then goes one step per five
    // seconds.
    if (m_lastDecreaseRequestTimer.elapsed() <= 9999)
        return;
    if (m_increaseTimer.elapsed() < 5000)
        return;
    // Withheld layers are given back before the encoder is asked for more.
    if (m_skippedLayersCount > 0) {
        --m_skippedLayersCount;
        m_increaseTimer.restart();
        qDebug() << "Decreasing skipped layers count to:" << m_skippedLayersCount;
        return;
    }
    if (m_encoder->config() == m_maxConfig)
        return;
    // The larger config begins with one layer withheld, so the load grows in two steps.
    m_skippedLayersCount = 1;
    VideoStreamEncoderConfig higher;
    nextQualityLevelConfig(true, &higher);
    if (higher == m_encoder->config())
        return;
    qDebug() << "Increasing video quality:" << higher;
    if (m_encoder->setConfig(higher))
        m_increaseTimer.restart();
    else
        qCritical() << "Failed to increase video encoder bitrate";
}

void VideoStreamerImplOld::nextQualityLevelConfig(bool higher, VideoStreamEncoderConfig *config)
{
    const VideoStreamEncoderConfig current = m_encoder->config();
    // Rounds up, so an odd side such as 45 becomes 23.
    const auto half = [](int value) { return (value + 1) / 2; };
    QSize size = higher ? current.m_frameSize * 2 : QSize(half(current.m_frameSize.width()),
                                                         half(current.m_frameSize.height()));
    const QSize maxSize = m_maxConfig.m_frameSize;
    if (size.width() > maxSize.width() || size.height() > maxSize.height())
        size = scaledKeepingAspect(size, maxSize, false);
    const QSize minSize(160, 120);
    // Covers the minimum and does not fit inside it, so both sides reach at least 160 and 120.
    if (size.width() < minSize.width() || size.height() < minSize.height())
        size = scaledKeepingAspect(size, minSize, true);
    quint32 bitrate = higher ? current.m_targetBitrate * 2 : current.m_targetBitrate / 2;
    // Halving 187 gives 93, which is raised to 128. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    bitrate = std::clamp<quint32>(bitrate, 128, std::max<quint32>(128, m_maxConfig.m_targetBitrate));
    *config = VideoStreamEncoderConfig(VideoCodecType::VP9, size, current.m_frameRate, bitrate,
                                       current.m_keyFrameDistanceMs, true, false);
}

double VideoStreamerImplOld::frameIntervalMs() const
{
    // Before any measurement the interval is that of the configured rate.
    return m_averageFrameIntervalMs > 0 ? m_averageFrameIntervalMs : 1000.0 / m_maxConfig.m_frameRate;
}

int VideoStreamerImplOld::minBitrateForFrameSize(const QSize &frameSize)
{
    // At 50 ms per frame, 1280x720 gives 1202.7 + 64, floored to 1266; 160x120 gives 89 and is
    // raised to 128.
    const double value = double(frameSize.width()) * double(frameSize.height()) * (2.61e-5 * frameIntervalMs()) + 64;
    return std::clamp(int(std::floor(value)), 128, 2048);
}

QSize VideoStreamerImplOld::frameSizeForBitrate(int bitrate)
{
    const double aspect = double(m_maxConfig.m_frameSize.width()) / double(m_maxConfig.m_frameSize.height());
    int minimum = 128;
    int maximum = 1024;
    int step = 128;
    if (isSameRatio(aspect, 16.0 / 9.0)) {
        minimum = 90;
        maximum = 720;
        step = 180;
    } else if (isSameRatio(aspect, 4.0 / 3.0)) {
        minimum = 120;
        maximum = 960;
        step = 120;
    }
    // Solves the formula of minBitrateForFrameSize for the height. The max keeps the root's
    // argument positive for bitrates up to 64.
    const double h = std::floor(std::sqrt(double(std::max(bitrate - 64, 1)) / (2.61e-5 * frameIntervalMs()) / aspect));
    // Rounds down to a whole step: at 16:9 and 50 ms, bitrate 500 gives 433, which becomes 360. A
    // height below one step becomes 0 and the clamp lifts it to the minimum.
    int height = int(std::min(h, 1e6)) / step * step;
    height = std::clamp(height, minimum, maximum);
    return QSize(int(std::floor(height * aspect)), height);
}

} // namespace video_streamer_impl
