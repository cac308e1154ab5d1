/*
 * Takes camera frames along two separate paths. On the first, a listener feeds the encode thread,
 * whose packets and errors are passed on as signals of this object. On the second, a local
 * listener's frames become images in the holder for the view context. The second path follows the
 * echo switch, which is read at construction and again when the configuration changes.
 */
#include "impl/CameraVideoFrameEncoder.h"

#include "CameraListener.h"
#include "CameraPool.h"
#include "FrameRate.h"
#include "LocalCameraVideoFrameHolder.h"
#include "VideoEncodeThread.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/CameraConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "impl/VideoStreamerConfig.h"

#include <QThread>

namespace video_streamer_impl {

bool isVideoEchoEnabled()
{
    return DiagnosticsConfig::getFrom(ApplicationConfig::global()).isVideoEchoEnabled();
}

namespace {

// Both listeners get the same camera, size and rate from the profile; only the preprocessing hint
// differs, false for encoding and true for the local picture.
CameraListenerConfig listenerConfig(ViewContext *viewContext, bool preprocessImage)
{
    const VideoStreamerConfig &config = VideoStreamerConfig::getFrom(viewContext->profile());
    CameraListenerConfig listener;
    listener.setCamera(CameraConfig::getFrom(viewContext->profile()).cameraDevice())
        .setFrameSize(config.videoFrameSize())
        .setFrameRate(av_media_kit::FrameRate::createFrom(double(config.videoFramesPerSecond())))
        .setPreprocessImageHint(preprocessImage);
    return listener;
}

} // namespace

CameraVideoFrameEncoder::CameraVideoFrameEncoder(ViewContext *viewContext, av_media_kit::CodecType codecType,
                                                 const av_media_kit::VideoEncoderConfig &config, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_codecType(codecType)
{
    auto *thread = new QThread(this);
    // Created without a parent, because a QObject that has one cannot be moved to another thread.
    // The destructor therefore has to delete it by hand.
    m_cameraListener = CameraListener::createFrom(listenerConfig(viewContext, false), nullptr);
    m_cameraListener->moveToThread(thread);
    CameraPool::addCameraListener(m_cameraListener);
    m_encodeThread = new av_media_kit::VideoEncodeThread(thread, codecType, config, this);
    connect(m_encodeThread, &av_media_kit::VideoEncodeThread::videoPacketsEncoded, this,
            &CameraVideoFrameEncoder::videoPacketsEncoded);
    connect(m_encodeThread, &av_media_kit::VideoEncodeThread::errorOccured, this,
            &CameraVideoFrameEncoder::errorOccured);
    // The direct connection runs encode() in the thread that emits the frame, with no queueing in
    // between.
    connect(m_cameraListener, &CameraListener::videoFrameReady, m_encodeThread,
            &av_media_kit::VideoEncodeThread::encode, Qt::DirectConnection);
    updateLocalCameraListener();
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &CameraVideoFrameEncoder::onConfigUpdated);
}

CameraVideoFrameEncoder::~CameraVideoFrameEncoder()
{
    // The encode thread ends first, so no frame reaches the encoder while the encoding
    // listener goes; the listener, whose thread has ended, goes after it.
    delete m_encodeThread;
    m_encodeThread = nullptr;
    CameraListener *listener = m_cameraListener;
    m_cameraListener = nullptr;
    delete listener;
}

void CameraVideoFrameEncoder::updateLocalCameraListener()
{
    if (isVideoEchoEnabled()) {
        // The listener may already be gone here; deleting null does nothing, so repeated calls do
        // no harm.
        delete m_localCameraListener;
        m_localCameraListener = nullptr;
        return;
    }
    // Keeps the existing listener, since a second one would deliver frames twice.
    if (m_localCameraListener != nullptr)
        return;
    m_localCameraListener = CameraListener::createFrom(listenerConfig(m_viewContext, true), this);
    connect(m_localCameraListener, &CameraListener::videoFrameReady, this,
            &CameraVideoFrameEncoder::onCameraVideoFrame);
    CameraPool::addCameraListener(m_localCameraListener);
}

void CameraVideoFrameEncoder::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // Updates of other settings arrive here too, so only a real change of the flag goes further.
    if (DiagnosticsConfig::getFrom(event.oldConfigSections()).isVideoEchoEnabled()
        != DiagnosticsConfig::getFrom(event.newConfigSections()).isVideoEchoEnabled())
        updateLocalCameraListener();
}

void CameraVideoFrameEncoder::onCameraVideoFrame(const av_media_kit::VideoFrame &videoFrame)
{
    LocalCameraVideoFrameHolder::instance(m_viewContext)->setVideoFrame(videoFrame.toImage());
}

} // namespace video_streamer_impl
